#pragma once

#include "engine/async/Task.hpp"
#include "engine/particles/ParticleSystem.hpp"

namespace Code::VantrelCodeSubmodule::Services::Effects {

/// Operations on particle systems: lifetime, play-and-wait, detach from and reattach to the parent.
struct ParticleSystemExtensions final {
    /// The longest start lifetime of one emission, seconds.
    static float Duration(engine::particles::ParticleSystem& particleSystem);
    /// Plays (children included) and completes after Duration() of game time.
    static engine::async::Task<void> PlayAwaitable(engine::particles::ParticleSystem& particleSystem);
    /// Remembers the system's place under its parent and makes it a root, keeping its world pose.
    static engine::particles::ParticleSystem& DetachFromParent(engine::particles::ParticleSystem& particleSystem);
    /// Puts a detached system back at its remembered place; unchanged when it was never detached.
    static engine::particles::ParticleSystem& ReattachToOriginalParent(
        engine::particles::ParticleSystem& particleSystem);
};

}  // namespace Code::VantrelCodeSubmodule::Services::Effects
