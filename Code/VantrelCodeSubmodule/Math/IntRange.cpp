/*
 * Implements the integer range with both ends included; its arithmetic goes through wrapping
 * helpers, and the length is computed once at construction.
 */
#include "Code/VantrelCodeSubmodule/Math/IntRange.hpp"

#include <cstdint>

#include "Code/VantrelCodeSubmodule/Extensions/QuickMathExtensions.hpp"
#include "engine/core/Random.hpp"

namespace Code::VantrelCodeSubmodule::Math {
namespace {

// Signed overflow is undefined in C++; unsigned arithmetic wraps, and the conversion back is modular.
int WrappingSubtract(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

int WrappingAdd(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace

// For 2 and 5 the length is 3.0; a float holds whole numbers exactly up to 2^24.
IntRange::IntRange(int min, int max)
    : _min(min),
      _max(max),
      _length(static_cast<float>(Extensions::QuickMathExtensions::Abs(WrappingSubtract(max, min)))) {}

std::shared_ptr<IntRange> IntRange::Default() {
    return std::make_shared<IntRange>(0, 1);
}

int IntRange::RandomFromRange() const {
    // One is added because the integer draw leaves out its upper bound: the default range calls
    // Range(0, 2) and gets 0 or 1.
    return engine::Random::Range(_min, WrappingAdd(_max, 1));
}

bool IntRange::Contains(int value) const {
    // With reversed ends no value passes both comparisons.
    return _min <= value && value <= _max;
}

}  // namespace Code::VantrelCodeSubmodule::Math
