/*
 * Implements the range on ends that are never swapped; only the length, computed once at
 * construction, ignores their order.
 */
#include "Code/VantrelCodeSubmodule/Math/FloatRange.hpp"

#include "Code/VantrelCodeSubmodule/Extensions/QuickMathExtensions.hpp"
#include "engine/core/Random.hpp"

namespace Code::VantrelCodeSubmodule::Math {

// Ends 5 and 2 give |2 - 5| = 3, the same length as 2 and 5.
FloatRange::FloatRange(float min, float max)
    : _min(min), _max(max), _length(Extensions::QuickMathExtensions::Abs(max - min)) {}

std::shared_ptr<FloatRange> FloatRange::Default() {
    return std::make_shared<FloatRange>(0.0f, 1.0f);
}

float FloatRange::RandomFromRange() const {
    return engine::Random::Range(_min, _max);
}

bool FloatRange::Contains(float value) const {
    return _min <= value && value <= _max;
}

}  // namespace Code::VantrelCodeSubmodule::Math
