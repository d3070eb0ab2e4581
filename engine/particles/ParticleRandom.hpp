// The random source of one particle system. Each system draws from its own, so visual effects never
// move the game's global random sequence, and the same seed always gives the same particles.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>

namespace engine::particles {

class ParticleRandom {
public:
    explicit ParticleRandom(std::uint64_t seed) : _state(seed) {}

    /// Uniform in the closed interval [0, 1].
    float Value();
    /// Uniform in [min, max].
    float Range(float min, float max) { return min + (max - min) * Value(); }
    /// Uniform direction.
    glm::vec3 OnUnitSphere();
    /// Uniform point of the unit disc in the xy plane.
    glm::vec2 InsideUnitCircle();

private:
    std::uint64_t Next();

    std::uint64_t _state;
};

}  // namespace engine::particles
