// The one global random source. Every random draw of the game goes through it, so a seed fixes a run.
// The distributions are our own (not the standard library's), so a seed gives the same numbers
// with every compiler and on every platform.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

namespace engine {

class Random {
public:
    static void Seed(std::uint64_t seed);
    /// Uniform float in the closed interval [min, max]. Reversed bounds draw from [max, min].
    static float Range(float min, float max);
    /// Uniform integer in the half-open interval [min, max); returns min when max <= min.
    static int Range(int min, int max);
    /// Uniform point inside the unit ball.
    static glm::vec3 InsideUnitSphere();
    /// Raw 64 random bits (for tools that need their own draws from the same stream).
    static std::uint64_t NextBits();
};

}  // namespace engine
