/*
 * Checks the camera maths with plain numbers, without a window or a GL context. MakeCamera builds
 * cameras that share one lens and differ in position and rotation; the parameterised cases send a
 * world point through WorldToScreen and compare its offset from the viewport's centre with an
 * expected side. Separate tests cover the axes, points behind the camera, clip depth and the field
 * of view. The conventions held here are left-handed: +x right, +y up and +z forward for an
 * unrotated camera.
 */
#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <string>

#include "engine/render/Camera.hpp"

namespace engine::render {
namespace {

const glm::vec2 Viewport{800.0f, 600.0f};
// Viewport has to be initialised first, which the order of definition within one source file
// guarantees. The result is (400, 300).
const glm::vec2 Centre = Viewport * 0.5f;

// The fixed lens makes offsets predictable: 60 degrees over 600 pixels gives a focal length of 300
// / tan(30 degrees), about 520 pixels, so a point 1 aside at depth 5 lands about 104 pixels from
// the centre.
Camera MakeCamera(glm::vec3 position, glm::quat rotation) {
    Camera camera;
    camera.position = position;
    camera.rotation = rotation;
    camera.verticalFovDegrees = 60.0f;
    camera.nearClip = 0.1f;
    camera.farClip = 100.0f;
    return camera;
}

enum class Lands { AtCentre, RightOfCentre, LeftOfCentre, AboveCentre, BelowCentre };

struct ProjectionCase {
    std::string name;
    Camera camera;
    glm::vec3 point;
    Lands expected;
};

class CameraProjection : public ::testing::TestWithParam<ProjectionCase> {};

TEST_P(CameraProjection, PutsThePointWhereTheCameraSeesIt) {
    const std::optional<glm::vec2> screen = WorldToScreen(GetParam().camera, Viewport, GetParam().point);
    // Stops the test here when there is no position, before the optional is dereferenced.
    ASSERT_TRUE(screen.has_value());
    const glm::vec2 offset = *screen - Centre;
    // The off-centre cases land about 104 pixels out, so the margin of 10 checks the direction and
    // not the exact scale. The other axis must stay centred, which catches swapped or mixed axes.
    switch (GetParam().expected) {
        case Lands::AtCentre:
            EXPECT_NEAR(offset.x, 0.0f, 1e-3f);
            EXPECT_NEAR(offset.y, 0.0f, 1e-3f);
            break;
        case Lands::RightOfCentre:
            EXPECT_GT(offset.x, 10.0f);
            EXPECT_NEAR(offset.y, 0.0f, 1e-3f);
            break;
        case Lands::LeftOfCentre:
            EXPECT_LT(offset.x, -10.0f);
            EXPECT_NEAR(offset.y, 0.0f, 1e-3f);
            break;
        case Lands::AboveCentre:
            EXPECT_LT(offset.y, -10.0f) << "screen y grows downwards";
            EXPECT_NEAR(offset.x, 0.0f, 1e-3f);
            break;
        case Lands::BelowCentre:
            EXPECT_GT(offset.y, 10.0f);
            EXPECT_NEAR(offset.x, 0.0f, 1e-3f);
            break;
    }
}

// GLM's four-number constructor takes w first, so this is no rotation.
const glm::quat Identity{1.0f, 0.0f, 0.0f, 0.0f};
// Pitched 90 degrees about +x: forward (0, 0, 1) turns to (0, -1, 0), so the camera looks down with
// world +z at the top of the screen.
const glm::quat LookingDown = glm::angleAxis(glm::half_pi<float>(), glm::vec3(1.0f, 0.0f, 0.0f));
// Turned 90 degrees about +y: forward becomes +x and right becomes -z.
const glm::quat FacingPlusX = glm::angleAxis(glm::half_pi<float>(), glm::vec3(0.0f, 1.0f, 0.0f));
// A camera here that looks down has the origin straight ahead at depth 10.
const glm::vec3 Above{0.0f, 10.0f, 0.0f};

// The lambda turns case names into test name suffixes, so they must be unique and free of spaces
// and punctuation. In LookAtTarget the way to the origin, (0, -16, 12), has length 20 and is
// normalised to (0, -0.8, 0.6), because quatLookAtLH expects a unit direction.
INSTANTIATE_TEST_SUITE_P(
    Camera, CameraProjection,
    ::testing::Values(
        ProjectionCase{"StraightAhead", MakeCamera({}, Identity), {0.0f, 0.0f, 5.0f}, Lands::AtCentre},
        ProjectionCase{"ToTheRight", MakeCamera({}, Identity), {1.0f, 0.0f, 5.0f}, Lands::RightOfCentre},
        ProjectionCase{"ToTheLeft", MakeCamera({}, Identity), {-1.0f, 0.0f, 5.0f}, Lands::LeftOfCentre},
        ProjectionCase{"Above", MakeCamera({}, Identity), {0.0f, 1.0f, 5.0f}, Lands::AboveCentre},
        ProjectionCase{"Below", MakeCamera({}, Identity), {0.0f, -1.0f, 5.0f}, Lands::BelowCentre},
        ProjectionCase{
            "MovedCameraAhead", MakeCamera({3.0f, 2.0f, -4.0f}, Identity), {3.0f, 2.0f, 1.0f}, Lands::AtCentre},
        ProjectionCase{"DownCameraCentre", MakeCamera(Above, LookingDown), {0.0f, 0.0f, 0.0f}, Lands::AtCentre},
        ProjectionCase{
            "DownCameraPlusXRight", MakeCamera(Above, LookingDown), {2.0f, 0.0f, 0.0f}, Lands::RightOfCentre},
        ProjectionCase{"DownCameraPlusZUp", MakeCamera(Above, LookingDown), {0.0f, 0.0f, 2.0f}, Lands::AboveCentre},
        ProjectionCase{"TurnedCameraAhead", MakeCamera({}, FacingPlusX), {5.0f, 0.0f, 0.0f}, Lands::AtCentre},
        ProjectionCase{
            "TurnedCameraMinusZRight", MakeCamera({}, FacingPlusX), {5.0f, 0.0f, -1.0f}, Lands::RightOfCentre},
        ProjectionCase{"LookAtTarget",
                       MakeCamera({0.0f, 16.0f, -12.0f},
                                  glm::quatLookAtLH(glm::normalize(glm::vec3(0, -16, 12)), glm::vec3(0, 1, 0))),
                       {0.0f, 0.0f, 0.0f},
                       Lands::AtCentre}),
    [](const ::testing::TestParamInfo<ProjectionCase>& info) { return info.param.name; });

// Compares by distance because the rotation is computed in floats and leaves tiny residues where
// the exact axes have zeros.
TEST(Camera, AxesFollowTheRotation) {
    const Camera camera = MakeCamera({}, LookingDown);
    EXPECT_NEAR(glm::distance(camera.Forward(), glm::vec3(0.0f, -1.0f, 0.0f)), 0.0f, 1e-6f);
    EXPECT_NEAR(glm::distance(camera.Up(), glm::vec3(0.0f, 0.0f, 1.0f)), 0.0f, 1e-6f);
    EXPECT_NEAR(glm::distance(camera.Right(), glm::vec3(1.0f, 0.0f, 0.0f)), 0.0f, 1e-6f);
}

TEST(Camera, PointsBehindTheCameraHaveNoScreenPosition) {
    EXPECT_FALSE(WorldToScreen(MakeCamera({}, Identity), Viewport, {0.0f, 0.0f, -5.0f}).has_value());
    // The camera sits at y = 10 looking down, so y = 20 is 10 units behind it. Behind is thus
    // judged along the turned view direction, not along world z.
    EXPECT_FALSE(WorldToScreen(MakeCamera(Above, LookingDown), Viewport, {0.0f, 20.0f, 0.0f}).has_value());
}

// Uses OpenGL's depth range of -1 to 1 after the division by w. Depth is not linear: with these
// clip planes 10 units ahead gives about 0.982 and 20 units about 0.992, so the last check asks
// for order only.
TEST(Camera, DepthSpansTheClipRangeFromNearToFar) {
    const Camera camera = MakeCamera({}, Identity);
    const glm::mat4 viewProjection = ProjectionMatrix(camera, Viewport.x / Viewport.y) * ViewMatrix(camera);
    const auto depth = [&](float z) {
        const glm::vec4 clip = viewProjection * glm::vec4(0.0f, 0.0f, z, 1.0f);
        return clip.z / clip.w;
    };
    EXPECT_NEAR(depth(camera.nearClip), -1.0f, 1e-4f);
    EXPECT_NEAR(depth(camera.farClip), 1.0f, 1e-4f);
    EXPECT_LT(depth(10.0f), depth(20.0f));
}

TEST(Camera, VerticalFieldOfViewReachesTheScreenEdge) {
    // At 60 degrees, a point tan(30 degrees) up per unit ahead sits on the top edge whatever the aspect.
    const Camera camera = MakeCamera({}, Identity);
    // tan(30 degrees) * 10 is about 5.77 up at depth 10. The point lies right on the edge, and a
    // position is still required there.
    const std::optional<glm::vec2> top =
        WorldToScreen(camera, Viewport, {0.0f, std::tan(glm::radians(30.0f)) * 10.0f, 10.0f});
    ASSERT_TRUE(top.has_value());
    EXPECT_NEAR(top->y, 0.0f, 1e-2f);
}

}  // namespace
}  // namespace engine::render
