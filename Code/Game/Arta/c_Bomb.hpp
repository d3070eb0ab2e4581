#pragma once

#include "engine/core/Object.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/render/scene/MeshRenderer.hpp"

namespace Code::Game::Arta {

/// The one shell record: it describes the most recently fired shell.
struct c_Bomb {
    /// The shell's ground-hit effect.
    engine::Ref<engine::particles::ParticleSystem> groundHit;
    /// The shell's light object.
    engine::Ref<engine::SceneObject> light;
    /// The shell object of the last shot; absent until the first shot.
    engine::Ref<engine::SceneObject> bomb;
    engine::Ref<engine::render::MeshRenderer> meshRenderer;
    /// The launch point.
    engine::Ref<engine::Transform> start;
    /// The apex of the arc.
    engine::Ref<engine::Transform> height;
    /// The target point.
    engine::Ref<engine::Transform> end;
    /// A flight is under way.
    bool isFlight;
    /// The explosion request of this flight has been raised.
    bool isAlmostArrived;
    /// Seconds of frame time since the flight began.
    float flyTime;
};

}  // namespace Code::Game::Arta
