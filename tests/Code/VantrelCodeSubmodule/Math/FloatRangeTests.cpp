/*
 * Pins how a float range stores its ends, measures its width, tests containment and draws random
 * values. Parameterised cases cover the ends and containment, while single tests cover the default
 * range and the draws. The draws come from the engine's global generator, whose state is shared,
 * so each test that draws seeds it first to be repeatable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Code/VantrelCodeSubmodule/Math/FloatRange.hpp"
#include "engine/core/Random.hpp"

using Code::VantrelCodeSubmodule::Math::FloatRange;

namespace {

struct EndsCase {
    float min;
    float max;
    float length;
};

class FloatRangeEnds : public testing::TestWithParam<EndsCase> {};

TEST_P(FloatRangeEnds, KeepsTheEndsAsGivenAndMeasuresTheWidth) {
    const auto [min, max, length] = GetParam();
    const FloatRange range(min, max);
    EXPECT_EQ(range.Min(), min);
    EXPECT_EQ(range.Max(), max);
    EXPECT_FLOAT_EQ(range.Length(), length);
}

// The case {3, 1} shows that reversed ends are not swapped: Min() stays 3 and Max() stays 1, while
// the length is still |1 - 3| = 2.
INSTANTIATE_TEST_SUITE_P(Cases, FloatRangeEnds,
                         testing::Values(EndsCase{0.0f, 1.0f, 1.0f}, EndsCase{3.0f, 1.0f, 2.0f},
                                         EndsCase{2.0f, 2.0f, 0.0f}, EndsCase{-1.5f, 2.5f, 4.0f}));

struct ContainsCase {
    float min;
    float max;
    float value;
    bool contained;
};

class FloatRangeContains : public testing::TestWithParam<ContainsCase> {};

TEST_P(FloatRangeContains, IncludesBothEndsOnly) {
    const auto [min, max, value, contained] = GetParam();
    EXPECT_EQ(FloatRange(min, max).Contains(value), contained) << "[" << min << ", " << max << "] " << value;
}

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// 1.0000001f is the next float above 1, so a containment test with any tolerance would fail here.
// NaN is outside because ordered comparisons with it are false.
INSTANTIATE_TEST_SUITE_P(Cases, FloatRangeContains,
                         testing::Values(ContainsCase{0, 1, 0, true}, ContainsCase{0, 1, 1, true},
                                         ContainsCase{0, 1, 0.5f, true}, ContainsCase{0, 1, -1e-7f, false},
                                         ContainsCase{0, 1, 1.0000001f, false}, ContainsCase{0, 1, NaN, false},
                                         // A reversed range contains nothing, not even its own ends.
                                         ContainsCase{3, 1, 1, false}, ContainsCase{3, 1, 2, false},
                                         ContainsCase{3, 1, 3, false}));

TEST(FloatRange, DefaultIsANewZeroToOneRangeOnEveryRead) {
    const auto first = FloatRange::Default();
    const auto second = FloatRange::Default();
    ASSERT_NE(first, nullptr);
    // Both pointers are still held here, so different addresses prove two objects and not one
    // piece of memory used twice.
    EXPECT_NE(first.get(), second.get());
    for (const auto& range : {first, second}) {
        EXPECT_EQ(range->Min(), 0.0f);
        EXPECT_EQ(range->Max(), 1.0f);
        EXPECT_EQ(range->Length(), 1.0f);
    }
}

TEST(FloatRange, DrawsFromTheGlobalSourceWithinTheClosedRange) {
    const FloatRange range(-2.0f, 3.0f);
    engine::Random::Seed(11);
    const float drawn = range.RandomFromRange();
    // Seeding again with the same value replays the sequence. Equal results then show that the
    // range passes its own ends to the engine unchanged.
    engine::Random::Seed(11);
    EXPECT_EQ(drawn, engine::Random::Range(-2.0f, 3.0f));

    for (int i = 0; i < 1000; ++i) {
        const float value = range.RandomFromRange();
        ASSERT_GE(value, -2.0f);
        ASSERT_LE(value, 3.0f);
    }
}

TEST(FloatRange, DegenerateRangeAlwaysDrawsItsOnlyValue) {
    const FloatRange range(2.0f, 2.0f);
    engine::Random::Seed(3);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(range.RandomFromRange(), 2.0f);
}

}  // namespace
