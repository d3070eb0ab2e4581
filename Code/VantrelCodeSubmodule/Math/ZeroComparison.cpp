#include "Code/VantrelCodeSubmodule/Math/ZeroComparison.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Code::VantrelCodeSubmodule::Math {

// The general approximate-equality test of b against a, with b = 0: a relative tolerance of 1e-6
// floored at eight times the smallest float step.
bool ZeroComparison::IsZero(float a) {
    constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    const float relative = 1e-6f * std::max(std::fabs(a), 0.0f);
    return std::fabs(0.0f - a) < std::max(relative, 8.0f * Epsilon);
}

}  // namespace Code::VantrelCodeSubmodule::Math
