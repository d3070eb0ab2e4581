/*
 * Checks the vector helpers one component at a time: rounding, product and sum of the axes,
 * inverse scale, uniform vectors and replacing chosen axes. Most vector results go through
 * ExpectSameVector, which is stricter than ==, so signed zeros and NaN are part of what is pinned
 * down. The tables print their rows through the stream operator and the PrintTo functions here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>

#include "Code/VantrelCodeSubmodule/Extensions/Vector3Extensions.hpp"

using Code::VantrelCodeSubmodule::Extensions::Vector3Extensions;

namespace {

// Exact comparison that also tells -0 from 0 and accepts NaN == NaN.
void ExpectSameFloat(float actual, float expected, const char* axis) {
    // NaN never equals itself, so EXPECT_EQ would fail even on the right result; it is handled
    // first and the function returns.
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << axis;
        return;
    }
    EXPECT_EQ(actual, expected) << axis;
    // 0 and -0 compare equal above, so the sign bit needs a check of its own.
    EXPECT_EQ(std::signbit(actual), std::signbit(expected)) << axis << " sign";
}

void ExpectSameVector(glm::vec3 actual, glm::vec3 expected) {
    ExpectSameFloat(actual.x, expected.x, "x");
    ExpectSameFloat(actual.y, expected.y, "y");
    ExpectSameFloat(actual.z, expected.z, "z");
}

struct RoundCase {
    glm::vec3 input;
    glm::vec3 expected;
};

std::ostream& operator<<(std::ostream& out, glm::vec3 v) {
    return out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

// GoogleTest calls this to show a failing row as "input -> expected" instead of raw bytes.
void PrintTo(const RoundCase& c, std::ostream* out) {
    *out << c.input << " -> " << c.expected;
}

class Round : public testing::TestWithParam<RoundCase> {};

// A tie goes to the even whole number, so 1.5 and 2.5 both give 2, while 3.5 gives 4. Negative
// inputs mirror this, and -0.5 gives -0 rather than 0.
TEST_P(Round, ExactHalvesGoToTheEvenNeighbour) {
    ExpectSameVector(Vector3Extensions::Round(GetParam().input), GetParam().expected);
}

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// The 1e8 entry must come back unchanged: floats of that size are 8 apart, so it is already whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, Round,
    testing::Values(RoundCase{{0.5f, 1.5f, 2.5f}, {0.0f, 2.0f, 2.0f}},
                    RoundCase{{-0.5f, -1.5f, -2.5f}, {-0.0f, -2.0f, -2.0f}},
                    RoundCase{{2.4f, 2.6f, -2.6f}, {2.0f, 3.0f, -3.0f}},
                    RoundCase{{3.5f, -3.5f, 0.0f}, {4.0f, -4.0f, 0.0f}},
                    RoundCase{{-0.2f, 1e8f, NaN}, {-0.0f, 1e8f, NaN}},
                    // Not an exact half: c + 0.5 rounds to 1 in single precision, so the result is 1.
                    RoundCase{{0.49999997f, -0.49999997f, 7.0f}, {1.0f, -1.0f, 7.0f}}));

// A zero axis is skipped rather than wiping out the product: {2, 0, 3} gives 2 * 1 * 3 = 6, and
// three zeros leave 1.
TEST(Vector3Extensions, AxisProductCountsZerosAsOne) {
    EXPECT_EQ(Vector3Extensions::AxisProduct({0, 0, 0}), 1.0f);
    EXPECT_EQ(Vector3Extensions::AxisProduct({2, 0, 3}), 6.0f);
    EXPECT_EQ(Vector3Extensions::AxisProduct({-1, 2, 4}), -8.0f);
    EXPECT_EQ(Vector3Extensions::AxisProduct({0, 0, -0.5f}), -0.5f);
}

TEST(Vector3Extensions, AxisSum) {
    EXPECT_EQ(Vector3Extensions::AxisSum({1, 2, -4.5f}), -1.5f);
}

TEST(Vector3Extensions, InverseScaleDividesComponentWise) {
    ExpectSameVector(Vector3Extensions::InverseScale({6, 8, 9}, {2, 4, -3}), {3, 2, -3});
    // Division by zero is not caught and follows the floating-point rules: 1/0 is infinity, -1/0
    // is minus infinity and 0/0 is NaN.
    const auto byZero = Vector3Extensions::InverseScale({1, -1, 0}, {0, 0, 0});
    EXPECT_EQ(byZero.x, std::numeric_limits<float>::infinity());
    EXPECT_EQ(byZero.y, -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(byZero.z));
}

TEST(Vector3Extensions, UniformVectors) {
    ExpectSameVector(Vector3Extensions::ToUniformVector3(2.5f), {2.5f, 2.5f, 2.5f});
    EXPECT_EQ(Vector3Extensions::ToUniformVector2(-4.0f), glm::vec2(-4.0f, -4.0f));
}

// One row: a new value per axis, or nullopt to keep the old one, and the result when applied to
// {1, 2, 3}.
struct AxesCase {
    std::optional<float> x;
    std::optional<float> y;
    std::optional<float> z;
    glm::vec3 expected;
};

void PrintTo(const AxesCase& c, std::ostream* out) {
    *out << "expected " << c.expected;
}

class WithChangedAxes : public testing::TestWithParam<AxesCase> {};

TEST_P(WithChangedAxes, ReplacesOnlyTheGivenComponents) {
    const auto& c = GetParam();
    ExpectSameVector(Vector3Extensions::WithChangedAxes({1, 2, 3}, c.x, c.y, c.z), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, WithChangedAxes,
                         testing::Values(AxesCase{std::nullopt, 5.0f, std::nullopt, {1, 5, 3}},
                                         AxesCase{std::nullopt, std::nullopt, std::nullopt, {1, 2, 3}},
                                         AxesCase{7.0f, 8.0f, 9.0f, {7, 8, 9}},
                                         // Zero is a value, not an absent argument.
                                         AxesCase{0.0f, std::nullopt, 0.0f, {0, 2, 0}}));

// Arguments left out at the end count as absent, so a single one changes x alone.
TEST(Vector3Extensions, WithChangedAxesDefaultsToNoChange) {
    ExpectSameVector(Vector3Extensions::WithChangedAxes({1, 2, 3}), {1, 2, 3});
    ExpectSameVector(Vector3Extensions::WithChangedAxes({1, 2, 3}, -1.0f), {-1, 2, 3});
}

}  // namespace
