#include "engine/particles/ParticleRandom.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine::particles {

// splitmix64: one word of state, good enough for visuals, and the same on every platform.
std::uint64_t ParticleRandom::Next() {
    std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float ParticleRandom::Value() {
    constexpr double Steps = static_cast<double>((1u << 24) - 1);
    return static_cast<float>(static_cast<double>(Next() >> 40) / Steps);
}

glm::vec3 ParticleRandom::OnUnitSphere() {
    // Uniform height and azimuth give a uniform direction (Archimedes).
    const float z = Range(-1.0f, 1.0f);
    const float azimuth = Range(0.0f, glm::two_pi<float>());
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {ring * std::cos(azimuth), ring * std::sin(azimuth), z};
}

glm::vec2 ParticleRandom::InsideUnitCircle() {
    const float radius = std::sqrt(Value());
    const float azimuth = Range(0.0f, glm::two_pi<float>());
    return {radius * std::cos(azimuth), radius * std::sin(azimuth)};
}

}  // namespace engine::particles
