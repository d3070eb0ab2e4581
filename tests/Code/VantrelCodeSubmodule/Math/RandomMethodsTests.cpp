/*
 * Checks that the shuffle works in place, keeps the items, gives each order the same chance and
 * draws no random number when there is nothing to shuffle. The two fairness tests count outcomes
 * over many trials from a fixed seed and compare them with the expected count, with a margin of
 * about five standard deviations.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Code/VantrelCodeSubmodule/Math/RandomMethods.hpp"
#include "engine/core/Random.hpp"

using Code::VantrelCodeSubmodule::Math::RandomMethods;

namespace {

TEST(KnuthShuffle, ReturnsTheSameVectorWithTheSameItems) {
    std::vector<std::string> items{"a", "b", "c", "d", "e", "f", "g"};
    engine::Random::Seed(4);
    auto& result = RandomMethods::KnuthShuffle(items);
    // Comparing addresses proves that the caller's own vector comes back, not a copy of it.
    EXPECT_EQ(&result, &items);
    std::vector<std::string> sorted = items;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g"}));
}

TEST(KnuthShuffle, TwoItemsAreSwappedHalfTheTime) {
    engine::Random::Seed(17);
    int swapped = 0;
    constexpr int Trials = 10000;
    for (int i = 0; i < Trials; ++i) {
        std::vector<int> pair{1, 2};
        RandomMethods::KnuthShuffle(pair);
        if (pair == std::vector<int>{2, 1}) ++swapped;
    }
    // Expected 5000, standard deviation 50.
    EXPECT_NEAR(swapped, Trials / 2, 250);
}

// The naive variant that draws from the whole list every step is biased (4/27 or 5/27 per ordering
// instead of 1/6); this catches it.
TEST(KnuthShuffle, EveryOrderOfThreeIsEquallyLikely) {
    engine::Random::Seed(23);
    std::map<std::vector<int>, int> counts;
    constexpr int Trials = 60000;
    for (int i = 0; i < Trials; ++i) {
        std::vector<int> items{0, 1, 2};
        // The returned reference is copied into the map as its key, so each distinct order gets
        // its own counter.
        ++counts[RandomMethods::KnuthShuffle(items)];
    }
    // All 3! = 6 orders must turn up. The loop below sees only orders that are in the map, so it
    // would not notice a missing one.
    ASSERT_EQ(counts.size(), 6u);
    // Expected 10000 each, standard deviation about 91; the biased variant is off by over 1000.
    for (const auto& [order, count] : counts) EXPECT_NEAR(count, Trials / 6, 450);
}

TEST(KnuthShuffle, FewerThanTwoItemsDrawNothing) {
    for (std::vector<int> items : {std::vector<int>{}, std::vector<int>{42}}) {
        const auto before = items;
        engine::Random::Seed(9);
        RandomMethods::KnuthShuffle(items);
        // If the shuffle had drawn anything, this would be a later number of the sequence and
        // would differ from the first one after a fresh seed.
        const auto next = engine::Random::NextBits();
        engine::Random::Seed(9);
        EXPECT_EQ(next, engine::Random::NextBits()) << "size " << items.size();
        EXPECT_EQ(items, before);
    }
}

}  // namespace
