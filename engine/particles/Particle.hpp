// One live particle, as the simulation keeps it and the renderer draws it (a camera-facing quad).
#pragma once

#include <glm/glm.hpp>

namespace engine::particles {

struct Particle {
    /// In the system's simulation space (see ParticleSystem::SimulationToWorld).
    glm::vec3 position{0.0f};
    /// Metres per second, in the simulation space.
    glm::vec3 velocity{0.0f};
    /// Current colour: the start colour times the colour over lifetime.
    glm::vec4 color{1.0f};
    /// Current quad edge, metres: the start size times the size over lifetime.
    float size = 1.0f;
    /// Seconds since birth; the particle dies when it reaches `lifetime`.
    float age = 0.0f;
    float lifetime = 1.0f;
    glm::vec4 startColor{1.0f};
    float startSize = 1.0f;
    /// Radians about the sprite's facing axis, and how fast that turns (radians per second).
    float rotation = 0.0f;
    float spin = 0.0f;
};

}  // namespace engine::particles
