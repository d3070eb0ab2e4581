#include "Code/VantrelCodeSubmodule/Extensions/QuickMathExtensions.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Errors.hpp"

namespace Code::VantrelCodeSubmodule::Extensions {
namespace {

// Signed overflow is undefined in C++, so wrapping products go through unsigned arithmetic; the
// conversion back is modular since C++20.
int WrappingMultiply(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

}  // namespace

int QuickMathExtensions::ToMilliseconds(float f) {
    const float milliseconds = f * 1000.0f;
    if (std::isnan(milliseconds)) return 0;
    // 2^31 is exactly representable as a float; anything at or above it does not fit.
    constexpr float Limit = 2147483648.0f;
    if (milliseconds >= Limit) return std::numeric_limits<int>::max();
    if (milliseconds < -Limit) return std::numeric_limits<int>::min();
    return static_cast<int>(milliseconds);
}

int QuickMathExtensions::ToMilliseconds(int i) {
    return WrappingMultiply(i, 1000);
}

float QuickMathExtensions::Abs(float f) {
    return std::fabs(f);
}

int QuickMathExtensions::Abs(int i) {
    return i < 0 ? static_cast<int>(0u - static_cast<std::uint32_t>(i)) : i;
}

float QuickMathExtensions::Sign(float f) {
    if (std::isnan(f)) throw engine::ArgumentError("QuickMathExtensions::Sign: NaN has no sign");
    if (f > 0.0f) return 1.0f;
    if (f < 0.0f) return -1.0f;
    return 0.0f;
}

float QuickMathExtensions::Sign(int i) {
    if (i > 0) return 1.0f;
    if (i < 0) return -1.0f;
    return 0.0f;
}

float QuickMathExtensions::Square(float f) {
    return f * f;
}

int QuickMathExtensions::Square(int i) {
    return WrappingMultiply(i, i);
}

float QuickMathExtensions::Cube(float f) {
    return f * f * f;
}

int QuickMathExtensions::Cube(int i) {
    return WrappingMultiply(WrappingMultiply(i, i), i);
}

float QuickMathExtensions::Sqrt(float a) {
    return std::sqrt(a);
}

}  // namespace Code::VantrelCodeSubmodule::Extensions
