/*
 * Draws many samples from each emitter shape and checks the geometry that must hold for each of
 * them: unit directions, start points inside the shape, and directions that fit the start point.
 * Forward is +z in the shape's own space. Bounds alone would also pass if all samples were the
 * same, so several tests additionally track the widest angle or count directions to prove that the
 * samples spread out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/particles/EmitterShapes.hpp"

namespace engine::particles {
namespace {

constexpr int Draws = 2000;

// Expects a unit vector, whose z is the cosine of the angle to forward. Rounding can push z
// slightly past 1, where acos would give NaN, hence the clamp.
float DegreesOffForward(const glm::vec3& direction) {
    return glm::degrees(std::acos(std::clamp(direction.z, -1.0f, 1.0f)));
}

TEST(EmitterShapesTest, SphereEmitsFromInsideTheBallOutwardsFromItsCentre) {
    ParticleRandom random(1);
    const ShapeModule shape{true, EmitterShape::Sphere, 2.0f, 0.0f};
    int backwards = 0;
    for (int i = 0; i < Draws; ++i) {
        const EmissionPoint p = SampleShape(shape, random);
        ASSERT_NEAR(glm::length(p.direction), 1.0f, 1e-5f);
        ASSERT_LE(glm::length(p.position), 2.0f + 1e-5f);
        // Outwards: the start point lies along the flight direction from the centre.
        ASSERT_NEAR(glm::length(glm::cross(p.position, p.direction)), 0.0f, 1e-4f);
        // The cross product is also zero for opposite vectors; this rules out particles that fly
        // inwards through the centre.
        ASSERT_GE(glm::dot(p.position, p.direction), 0.0f);
        // The comparison adds 1 or 0. More than 666 of the 2000 draws have to point backwards,
        // which a hemisphere could not reach.
        backwards += p.direction.z < 0.0f;
    }
    EXPECT_GT(backwards, Draws / 3) << "a full sphere goes every way";
}

TEST(EmitterShapesTest, HemisphereKeepsToTheForwardHalf) {
    ParticleRandom random(2);
    const ShapeModule shape{true, EmitterShape::Hemisphere, 1.0f, 0.0f};
    float widest = 0.0f;
    for (int i = 0; i < Draws; ++i) {
        const EmissionPoint p = SampleShape(shape, random);
        ASSERT_GE(p.direction.z, 0.0f);
        ASSERT_LE(glm::length(p.position), 1.0f + 1e-5f);
        widest = std::max(widest, DegreesOffForward(p.direction));
    }
    // The half space ends at 90 degrees, so passing 80 shows that directions reach nearly to its
    // rim.
    EXPECT_GT(widest, 80.0f);
}

struct ConeCase {
    const char* name;
    float radius;
};

class ConeShapeTest : public ::testing::TestWithParam<ConeCase> {};

TEST_P(ConeShapeTest, DirectionsStayWithinTheAngleAndStartsOnTheBaseDisc) {
    ParticleRandom random(3);
    const ShapeModule shape{true, EmitterShape::Cone, GetParam().radius, 30.0f};
    float widest = 0.0f;
    for (int i = 0; i < Draws; ++i) {
        const EmissionPoint p = SampleShape(shape, random);
        ASSERT_NEAR(glm::length(p.direction), 1.0f, 1e-5f);
        ASSERT_LE(DegreesOffForward(p.direction), 30.0f + 1e-3f);
        // Exact comparison is fine, because the base disc lies in the plane z = 0 and no rounding
        // is expected there.
        ASSERT_EQ(p.position.z, 0.0f);
        ASSERT_LE(glm::length(p.position), GetParam().radius + 1e-5f);
        widest = std::max(widest, DegreesOffForward(p.direction));
    }
    EXPECT_GT(widest, 27.0f) << "the spread reaches out to the angle";
}

// With radius 0 all starts must collapse to the origin while the directions still have to fan out
// past 27 degrees, so the angle cannot be derived from the start position alone.
INSTANTIATE_TEST_SUITE_P(PointOrDisc, ConeShapeTest,
                         ::testing::Values(ConeCase{"PointSource", 0.0f}, ConeCase{"Disc", 1.5f}),
                         [](const ::testing::TestParamInfo<ConeCase>& info) { return std::string(info.param.name); });

TEST(EmitterShapesTest, AConeTiltsOutwardsWithTheDistanceFromItsAxis) {
    ParticleRandom random(4);
    const ShapeModule shape{true, EmitterShape::Cone, 1.0f, 40.0f};
    for (int i = 0; i < Draws; ++i) {
        const EmissionPoint p = SampleShape(shape, random);
        const float fromAxis = glm::length(glm::vec2(p.position));
        // The tilt grows linearly from 0 on the axis to the full angle at the rim. The radius is
        // 1, so the distance is also the fraction: a start at 0.5 leans 20 degrees.
        ASSERT_NEAR(DegreesOffForward(p.direction), 40.0f * fromAxis, 1e-2f);
        // Close to the axis both vectors are almost zero across it, and the sign of their product
        // would say little.
        if (fromAxis > 1e-3f) {  // leaning away from the axis, not across it
            ASSERT_GT(glm::dot(glm::vec2(p.direction), glm::vec2(p.position)), 0.0f);
        }
    }
}

TEST(EmitterShapesTest, DisabledShapeEmitsFromTheOriginAlongForward) {
    ParticleRandom random(5);
    // The sphere and its radius of 3 are set so that a result away from the origin would reveal
    // that the disabled flag was ignored.
    const ShapeModule shape{false, EmitterShape::Sphere, 3.0f, 0.0f};
    const EmissionPoint p = SampleShape(shape, random);
    EXPECT_EQ(p.position, glm::vec3(0.0f));
    EXPECT_EQ(p.direction, glm::vec3(0, 0, 1));
}

}  // namespace
}  // namespace engine::particles
