/*
 * Checks that the zero test accepts magnitudes strictly below eight times the smallest positive
 * float, whatever their sign, and rejects larger values, infinity and NaN.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Code/VantrelCodeSubmodule/Math/ZeroComparison.hpp"

using Code::VantrelCodeSubmodule::Math::ZeroComparison;

namespace {

constexpr float Denormal = std::numeric_limits<float>::denorm_min();

struct ZeroCase {
    float value;
    bool zero;
};

class IsZero : public testing::TestWithParam<ZeroCase> {};

TEST_P(IsZero, AcceptsOnlyMagnitudesBelowEightDenormals) {
    const auto [value, zero] = GetParam();
    EXPECT_EQ(ZeroComparison::IsZero(value), zero) << value;
}

// The limit itself is excluded: 7 * Denormal counts as zero and 8 * Denormal does not, and both
// products are exact. 1e-30f is rejected, so this is far stricter than a usual tolerance and does
// not absorb rounding errors.
INSTANTIATE_TEST_SUITE_P(Cases, IsZero,
                         testing::Values(ZeroCase{0.0f, true}, ZeroCase{-0.0f, true}, ZeroCase{Denormal, true},
                                         ZeroCase{7 * Denormal, true}, ZeroCase{-7 * Denormal, true},
                                         ZeroCase{8 * Denormal, false}, ZeroCase{-8 * Denormal, false},
                                         ZeroCase{1e-30f, false}, ZeroCase{std::numeric_limits<float>::min(), false},
                                         ZeroCase{1.0f, false},
                                         ZeroCase{std::numeric_limits<float>::quiet_NaN(), false},
                                         ZeroCase{std::numeric_limits<float>::infinity(), false}));

}  // namespace
