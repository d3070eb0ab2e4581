/*
 * Checks that both distance functions measure on the ground plane, so that y has no effect. Each
 * case holds two points with both expected results, and one parameterised test runs it through
 * both functions in both argument orders. gtest picks up PrintTo by overload lookup, which makes a
 * failing case readable as two points.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "OCode/VantrelCodeSubmodule/Math/Distance.hpp"

using OCode::VantrelCodeSubmodule::Math::Distance;

namespace {

struct DistanceCase {
    glm::vec3 a;
    glm::vec3 b;
    float manhattan;
    float square;
};

void PrintTo(const DistanceCase& c, std::ostream* out) {
    *out << "(" << c.a.x << ", " << c.a.y << ", " << c.a.z << ") to ";
    *out << "(" << c.b.x << ", " << c.b.y << ", " << c.b.z << ")";
}

class GroundDistance : public testing::TestWithParam<DistanceCase> {};

TEST_P(GroundDistance, IgnoresHeight) {
    const auto& c = GetParam();
    EXPECT_FLOAT_EQ(Distance::Manhattan(c.a, c.b), c.manhattan);
    EXPECT_FLOAT_EQ(Distance::Square(c.a, c.b), c.square);
    // Both are symmetric in their arguments.
    EXPECT_FLOAT_EQ(Distance::Manhattan(c.b, c.a), c.manhattan);
    EXPECT_FLOAT_EQ(Distance::Square(c.b, c.a), c.square);
}

// In the first case x differs by 3 and z by 4, which gives 3 + 4 = 7 and 9 + 16 = 25; the 12 units
// of height between the points add nothing.
INSTANTIATE_TEST_SUITE_P(Cases, GroundDistance,
                         testing::Values(DistanceCase{{0, 5, 0}, {3, -7, 4}, 7.0f, 25.0f},
                                         DistanceCase{{1, 0, 1}, {1, 100, 1}, 0.0f, 0.0f},
                                         DistanceCase{{-2, 0, 3}, {1, 0, -1}, 7.0f, 25.0f},
                                         DistanceCase{{0.5f, 1, -0.5f}, {-0.5f, 2, 0.5f}, 2.0f, 2.0f}));

}  // namespace
