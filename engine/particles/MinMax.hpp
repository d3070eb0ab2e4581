// Particle settings that are either one value or a range to draw from per particle.
#pragma once

#include <algorithm>
#include <glm/glm.hpp>
#include <vector>

namespace engine::particles {

/// A constant (min == max) or a [min, max] range.
struct MinMaxFloat {
    float min = 0.0f;
    float max = 0.0f;

    MinMaxFloat() = default;
    MinMaxFloat(float constant) : min(constant), max(constant) {}  // implicit: `speed = 3.0f` reads naturally
    MinMaxFloat(float low, float high) : min(low), max(high) {}

    bool IsConstant() const { return min == max; }
    /// The largest value a draw can give (bounds given in either order).
    float MaxValue() const { return std::max(min, max); }
    /// The value at `t` in [0, 1] across the range.
    float Lerp(float t) const { return min + (max - min) * t; }
};

/// A constant rgba colour (min == max), a random blend between two colours, or one colour of a
/// palette picked at random.
struct MinMaxColor {
    glm::vec4 min{1.0f};
    glm::vec4 max{1.0f};
    /// When not empty, draws pick one of these and min and max are not used.
    std::vector<glm::vec4> palette;

    MinMaxColor() = default;
    MinMaxColor(const glm::vec4& constant) : min(constant), max(constant) {}
    MinMaxColor(const glm::vec4& first, const glm::vec4& second) : min(first), max(second) {}

    bool IsConstant() const { return min == max; }
    /// The colour at `t` in [0, 1] between the two.
    glm::vec4 Lerp(float t) const { return min + (max - min) * t; }
    /// What a draw of `t` in [0, 1] gives: the palette's entry at that fraction of it, else Lerp(t).
    glm::vec4 Draw(float t) const {
        if (palette.empty()) return Lerp(t);
        const auto last = static_cast<float>(palette.size() - 1);
        return palette[static_cast<std::size_t>(std::clamp(t * (last + 1.0f), 0.0f, last))];
    }
};

}  // namespace engine::particles
