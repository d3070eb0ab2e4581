/*
 * Pins the integer range: its ends, its length in wrapping 32-bit arithmetic, containment, and
 * random draws that include both ends. The closed range is drawn through the engine's half-open
 * integer Range, so the upper bound is max + 1, and several tests exist because of that extra
 * step. As with the float range, the generator is global and each drawing test seeds it first.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "Code/VantrelCodeSubmodule/Math/IntRange.hpp"
#include "engine/core/Random.hpp"

using Code::VantrelCodeSubmodule::Math::IntRange;

namespace {

constexpr int IntMin = std::numeric_limits<int>::min();
constexpr int IntMax = std::numeric_limits<int>::max();

struct LengthCase {
    int min;
    int max;
    float length;
};

class IntRangeLength : public testing::TestWithParam<LengthCase> {};

TEST_P(IntRangeLength, IsTheAbsoluteWrappedDifferenceAsFloat) {
    const auto [min, max, length] = GetParam();
    const IntRange range(min, max);
    EXPECT_EQ(range.Min(), min);
    EXPECT_EQ(range.Max(), max);
    // Exact comparison is fine because each expected length, -2147483648 included, is an integer
    // that float holds exactly.
    EXPECT_EQ(range.Length(), length);
}

INSTANTIATE_TEST_SUITE_P(Cases, IntRangeLength,
                         testing::Values(LengthCase{-3, 4, 7.0f}, LengthCase{4, -3, 7.0f}, LengthCase{5, 5, 0.0f},
                                         // The difference wraps in 32 bits: IntMax - IntMin is -1.
                                         LengthCase{IntMin, IntMax, 1.0f},
                                         // IntMin - 0 has no positive twin and stays negative.
                                         LengthCase{0, IntMin, -2147483648.0f}));

struct ContainsCase {
    int min;
    int max;
    int value;
    bool contained;
};

class IntRangeContains : public testing::TestWithParam<ContainsCase> {};

TEST_P(IntRangeContains, IncludesBothEndsOnly) {
    const auto [min, max, value, contained] = GetParam();
    EXPECT_EQ(IntRange(min, max).Contains(value), contained) << "[" << min << ", " << max << "] " << value;
}

// With the reversed ends {4, 2} a value would have to be at least 4 and at most 2, so neither 3
// nor the end 4 is contained.
INSTANTIATE_TEST_SUITE_P(Cases, IntRangeContains,
                         testing::Values(ContainsCase{2, 4, 1, false}, ContainsCase{2, 4, 2, true},
                                         ContainsCase{2, 4, 3, true}, ContainsCase{2, 4, 4, true},
                                         ContainsCase{2, 4, 5, false}, ContainsCase{4, 2, 3, false},
                                         ContainsCase{4, 2, 4, false}));

TEST(IntRange, DrawsEveryValueIncludingBothEnds) {
    const IntRange range(2, 4);
    engine::Random::Seed(5);
    std::set<int> seen;
    // With three equally likely values, the chance that 300 draws miss a given one is (2/3)^300,
    // practically zero, and the fixed seed makes the outcome the same on each run.
    for (int i = 0; i < 300; ++i) seen.insert(range.RandomFromRange());
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
}

TEST(IntRange, DrawsFromTheGlobalSource) {
    const IntRange range(-10, 10);
    engine::Random::Seed(21);
    const int drawn = range.RandomFromRange();
    engine::Random::Seed(21);
    // The engine's integer Range leaves out its upper bound, so drawing from -10 to 10 inclusive
    // means asking for 11. Passing 10 would make the top value unreachable.
    EXPECT_EQ(drawn, engine::Random::Range(-10, 11));
}

TEST(IntRange, DegenerateRangeAlwaysDrawsItsOnlyValue) {
    const IntRange range(5, 5);
    engine::Random::Seed(8);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(range.RandomFromRange(), 5);
}

// The exclusive bound max + 1 wraps to the smallest integer, and an empty half-open range yields min.
TEST(IntRange, LargestMaxWrapsTheBoundAndDrawsMin) {
    const IntRange range(10, IntMax);
    engine::Random::Seed(2);
    // A range that ends at IntMax therefore gives a constant and not a spread of values.
    for (int i = 0; i < 20; ++i) ASSERT_EQ(range.RandomFromRange(), 10);
}

TEST(IntRange, DefaultIsANewZeroToOneRangeOnEveryRead) {
    const auto first = IntRange::Default();
    const auto second = IntRange::Default();
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->Min(), 0);
    EXPECT_EQ(first->Max(), 1);
    EXPECT_EQ(first->Length(), 1.0f);
}

}  // namespace
