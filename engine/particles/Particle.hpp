// One live particle, as the simulation keeps it and the renderer draws it (a camera-facing quad).
#pragma once

#include <glm/glm.hpp>

namespace engine::particles {

/// How long a particle has lived and may live. Kept apart from the rest, so that ageing a system whose
/// particles never move reads these alone.
struct ParticleLife {
    /// Seconds since birth; the particle dies when it reaches `lifetime`.
    float age = 0.0f;
    float lifetime = 1.0f;
};

/// Where a particle is, how it moves and how it started out.
struct ParticleBody {
    /// In the system's simulation space (see ParticleSystem::SimulationToWorld).
    glm::vec3 position{0.0f};
    /// Metres per second, in the simulation space.
    glm::vec3 velocity{0.0f};
    /// Its colour and quad edge (metres) at birth; the over-lifetime modules scale them as it ages
    /// (ParticleSystem::ColorOf, SizeOf).
    glm::vec4 startColor{1.0f};
    float startSize = 1.0f;
    /// Radians about the sprite's facing axis, and how fast that turns (radians per second).
    float rotation = 0.0f;
    float spin = 0.0f;
};

/// The whole of one particle, as ParticleSystem::Particles() gives it.
struct Particle : ParticleBody, ParticleLife {};

}  // namespace engine::particles
