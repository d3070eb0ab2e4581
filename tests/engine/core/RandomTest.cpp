/*
 * Pins down the ranges and the repeatability of the shared random generator. Its state is static,
 * so each test seeds it first and does not depend on what ran before.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.hpp"

namespace engine {
namespace {

TEST(RandomTest, SameSeedSameSequence) {
    Random::Seed(42);
    const float a = Random::Range(0.0f, 1.0f);
    const int b = Random::Range(0, 1000);
    // Reseeding replays the draws only in the same order: float first, then int.
    Random::Seed(42);
    EXPECT_EQ(Random::Range(0.0f, 1.0f), a);
    EXPECT_EQ(Random::Range(0, 1000), b);
}

TEST(RandomTest, IntRangeIsHalfOpenAndCoversEveryValue) {
    Random::Seed(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(-2, 2);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 2);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1}));
    // Equal bounds leave no value in a half-open range, yet the call returns the bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST(RandomTest, FloatRangeIsClosedAndDegenerateRangesAreExact) {
    Random::Seed(3);
    for (int i = 0; i < 2000; ++i) {
        const float v = Random::Range(2.0f, 3.0f);
        ASSERT_GE(v, 2.0f);
        ASSERT_LE(v, 3.0f);
    }
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

TEST(RandomTest, InsideUnitSphereStaysInTheBall) {
    Random::Seed(9);
    for (int i = 0; i < 1000; ++i) {
        const glm::vec3 p = Random::InsideUnitSphere();
        ASSERT_LE(p.x * p.x + p.y * p.y + p.z * p.z, 1.0f);
    }
}

}  // namespace
}  // namespace engine
