// Checks of values handed to the physics module from game code and data: refused with the engine's
// argument errors before they can poison the simulation. Internal to the physics module.
#pragma once

#include <cmath>
#include <glm/glm.hpp>
#include <string>
#include <string_view>

#include "engine/core/Errors.hpp"

namespace engine::physics {

inline bool IsFinite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

/// Throws ArgumentError naming `what` for a vector with an infinite or NaN component.
inline void RequireFinite(const glm::vec3& v, std::string_view what) {
    if (!IsFinite(v)) throw ArgumentError(std::string(what) + " must be finite.");
}

/// Throws ArgumentOutOfRangeError naming `what` unless `value` is finite and zero or more.
inline void RequireNonNegative(float value, std::string_view what) {
    if (!(value >= 0.0f) || !std::isfinite(value))
        throw ArgumentOutOfRangeError(std::string(what) + " " + std::to_string(value) +
                                      " must be finite and zero or more.");
}

inline void RequireNonNegative(const glm::vec3& v, std::string_view what) {
    for (int axis = 0; axis < 3; ++axis) RequireNonNegative(v[axis], what);
}

}  // namespace engine::physics
