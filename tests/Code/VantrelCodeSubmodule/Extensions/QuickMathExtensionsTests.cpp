/*
 * Pins down the math helpers at the edges of their ranges: seconds to milliseconds, absolute
 * value, sign, powers and square root. The float conversion saturates where the int arithmetic
 * wraps, so the tables mix everyday inputs with ones that overflow. The comparisons are exact, so
 * a change in rounding or in the order of operations can fail a test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Code/VantrelCodeSubmodule/Extensions/QuickMathExtensions.hpp"
#include "engine/core/Errors.hpp"

using Code::VantrelCodeSubmodule::Extensions::QuickMathExtensions;

namespace {

constexpr int IntMin = std::numeric_limits<int>::min();
constexpr int IntMax = std::numeric_limits<int>::max();
constexpr float Infinity = std::numeric_limits<float>::infinity();
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

struct FloatToIntCase {
    float input;
    int expected;
};

class SecondsToMilliseconds : public testing::TestWithParam<FloatToIntCase> {};

// The product is cut toward zero: 0.0019 s is 1.9 ms and gives 1, and the negative gives -1, not
// -2. 3e6 s would be 3e9 ms, above the int maximum of 2147483647, and so gives IntMax.
TEST_P(SecondsToMilliseconds, TruncatesTowardZeroAndSaturates) {
    const auto [input, expected] = GetParam();
    EXPECT_EQ(QuickMathExtensions::ToMilliseconds(input), expected) << input;
}

// The 0.7 row depends on single precision. 0.7f lies just below 0.7, but times 1000 it rounds to
// exactly 700 as a float; multiplied in double it would stay under 700 and truncate to 699.
INSTANTIATE_TEST_SUITE_P(Cases, SecondsToMilliseconds,
                         testing::Values(FloatToIntCase{1.5f, 1500}, FloatToIntCase{0.0019f, 1},
                                         FloatToIntCase{-0.0019f, -1}, FloatToIntCase{0.0f, 0},
                                         FloatToIntCase{0.7f, 700}, FloatToIntCase{NaN, 0},
                                         FloatToIntCase{Infinity, IntMax}, FloatToIntCase{-Infinity, IntMin},
                                         FloatToIntCase{3e6f, IntMax}, FloatToIntCase{-3e6f, IntMin}));

struct IntCase {
    int input;
    int expected;
};

class WholeSecondsToMilliseconds : public testing::TestWithParam<IntCase> {};

TEST_P(WholeSecondsToMilliseconds, WrapsOnOverflow) {
    EXPECT_EQ(QuickMathExtensions::ToMilliseconds(GetParam().input), GetParam().expected);
}

// The last row overflows: 2147484 * 1000 = 2147484000, and less 2^32 (4294967296) that is
// -2147483296.
INSTANTIATE_TEST_SUITE_P(Cases, WholeSecondsToMilliseconds,
                         testing::Values(IntCase{2, 2000}, IntCase{-3, -3000}, IntCase{0, 0},
                                         IntCase{2147484, -2147483296}));

class IntAbs : public testing::TestWithParam<IntCase> {};

TEST_P(IntAbs, NegatesNegativesWithoutOverflowCheck) {
    EXPECT_EQ(QuickMathExtensions::Abs(GetParam().input), GetParam().expected);
}

// IntMin has no positive counterpart in 32 bits, so negating it wraps back to IntMin and the
// result is still negative. -IntMax is the lowest input with a true absolute value.
INSTANTIATE_TEST_SUITE_P(Cases, IntAbs,
                         testing::Values(IntCase{-5, 5}, IntCase{5, 5}, IntCase{0, 0}, IntCase{IntMax, IntMax},
                                         IntCase{-IntMax, IntMax}, IntCase{IntMin, IntMin}));

TEST(QuickMathExtensions, FloatAbsClearsTheSign) {
    EXPECT_EQ(QuickMathExtensions::Abs(-2.5f), 2.5f);
    EXPECT_EQ(QuickMathExtensions::Abs(2.5f), 2.5f);
    // -0.0f == 0.0f holds, so only the sign bit can show that the minus was cleared.
    EXPECT_FALSE(std::signbit(QuickMathExtensions::Abs(-0.0f)));
    EXPECT_EQ(QuickMathExtensions::Abs(-Infinity), Infinity);
}

struct SignCase {
    float input;
    float sign;
};

class FloatSign : public testing::TestWithParam<SignCase> {};

TEST_P(FloatSign, IsMinusOneZeroOrOne) {
    EXPECT_EQ(QuickMathExtensions::Sign(GetParam().input), GetParam().sign) << GetParam().input;
}

// The 1e-45f row rounds to the smallest positive float and still gives 1, so there is no dead zone
// around zero.
INSTANTIATE_TEST_SUITE_P(Cases, FloatSign,
                         testing::Values(SignCase{3.2f, 1.0f}, SignCase{-0.1f, -1.0f}, SignCase{0.0f, 0.0f},
                                         SignCase{-0.0f, 0.0f}, SignCase{Infinity, 1.0f}, SignCase{-Infinity, -1.0f},
                                         SignCase{1e-45f, 1.0f}));

// NaN is neither above, below nor equal to zero, so no sign fits it and the call throws.
TEST(QuickMathExtensions, SignOfNaNIsAnArgumentError) {
    EXPECT_THROW(QuickMathExtensions::Sign(NaN), engine::ArgumentError);
}

TEST(QuickMathExtensions, IntSignIsAFloat) {
    EXPECT_EQ(QuickMathExtensions::Sign(-3), -1.0f);
    EXPECT_EQ(QuickMathExtensions::Sign(0), 0.0f);
    EXPECT_EQ(QuickMathExtensions::Sign(7), 1.0f);
    EXPECT_EQ(QuickMathExtensions::Sign(IntMin), -1.0f);
}

TEST(QuickMathExtensions, PowersOfFloats) {
    EXPECT_EQ(QuickMathExtensions::Square(1.5f), 2.25f);
    EXPECT_EQ(QuickMathExtensions::Square(-3.0f), 9.0f);
    EXPECT_EQ(QuickMathExtensions::Cube(-2.0f), -8.0f);
    EXPECT_EQ(QuickMathExtensions::Cube(0.5f), 0.125f);
}

TEST(QuickMathExtensions, PowersOfIntsWrap) {
    EXPECT_EQ(QuickMathExtensions::Square(-7), 49);
    EXPECT_EQ(QuickMathExtensions::Cube(-3), -27);
    // 46341^2 = 2147488281 and 1291^3 = 2151685171, both just past the 32-bit range.
    EXPECT_EQ(QuickMathExtensions::Square(46341), -2147479015);
    // Both results are the true product less 2^32, for example 2151685171 - 4294967296. The inputs
    // are the first to overflow: 46340^2 and 1290^3 still fit in an int.
    EXPECT_EQ(QuickMathExtensions::Cube(1291), -2143282125);
}

TEST(QuickMathExtensions, SqrtOfNegativeIsNaN) {
    EXPECT_EQ(QuickMathExtensions::Sqrt(9.0f), 3.0f);
    // NaN is unequal even to itself, so EXPECT_EQ could not check this.
    EXPECT_TRUE(std::isnan(QuickMathExtensions::Sqrt(-1.0f)));
}

}  // namespace
