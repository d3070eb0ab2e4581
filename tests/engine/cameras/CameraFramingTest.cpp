// Framing a view to the window: every framed point shows inside the window less the HUD bands, the fit
// is tight on its binding axis at every aspect from an upright phone to 21:9, and the scene placement
// holds where there is nothing to frame or no room.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/cameras/CameraDirector.hpp"
#include "engine/cameras/CameraFraming.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/HudElements.hpp"

namespace engine::cameras {
namespace {

// A battlefield: a 52 x 80 aim rectangle above the ground and a gun at its near end.
std::vector<glm::vec3> Battlefield() {
    // Eight points in world units: the corners of the 52 x 80 rectangle at height 9.4, and four
    // around the gun at z = -27.5, from 8 to 10 high.
    std::vector<glm::vec3> points;
    for (float x : {-26.0f, 26.0f})
        for (float z : {-40.0f, 40.0f}) points.emplace_back(x, 9.4f, z);
    for (float x : {-3.0f, 3.0f})
        for (float y : {8.0f, 10.0f}) points.emplace_back(x, y, -27.5f);
    return points;
}

render::Camera View(float pitchDegrees, float fov) {
    // The position stays at its default: the fit supplies it, working from the rotation and lens
    // set here.
    render::Camera view;
    view.rotation = EulerToQuat({pitchDegrees, 0.0f, 0.0f});
    view.verticalFovDegrees = fov;
    view.nearClip = 0.3f;
    view.farClip = 300.0f;
    return view;
}

// Insets are in pixels and packed in CSS order, so in the vector x is the top, y the right, z the
// bottom and w the left. The checks below read them by those letters, and mixing them up still
// compiles.
struct FitCase {
    const char* name;
    glm::vec2 viewport;
    float pitch;
    glm::vec4 insets;  // top, right, bottom, left
};

class FramedPositionTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FramedPositionTest, EveryPointShowsInsideTheFreeRectangleAndTheFitIsTight) {
    const FitCase& c = GetParam();
    render::Camera view = View(c.pitch, 50.0f);
    const auto points = Battlefield();
    const auto position = FramedPosition(view, c.viewport, points, c.insets);
    ASSERT_TRUE(position);
    view.position = *position;

    // The bounds start inside out, so that the first point sets both.
    glm::vec2 low(1e9f), high(-1e9f);
    for (const glm::vec3& p : points) {
        const auto screen = render::WorldToScreen(view, c.viewport, p);
        // A point behind the camera has no screen position; stopping here keeps the dereference
        // below valid.
        ASSERT_TRUE(screen) << "a point behind the camera";
        low = glm::min(low, *screen);
        high = glm::max(high, *screen);
    }
    constexpr float Pixel = 0.5f;
    EXPECT_GE(low.x, c.insets.w - Pixel);
    EXPECT_LE(high.x, c.viewport.x - c.insets.y + Pixel);
    EXPECT_GE(low.y, c.insets.x - Pixel);
    EXPECT_LE(high.y, c.viewport.y - c.insets.z + Pixel);
    // Tight: on one axis the points reach both edges of the free rectangle, and on the other they are
    // centred in it.
    const bool widthBinds = low.x < c.insets.w + 1.0f && high.x > c.viewport.x - c.insets.y - 1.0f;
    // Screen y grows downwards, so the top inset bounds the smallest y and the bottom inset the
    // largest.
    const bool heightBinds = low.y < c.insets.x + 1.0f && high.y > c.viewport.y - c.insets.z - 1.0f;
    EXPECT_TRUE(widthBinds || heightBinds)
        << "loose fit: " << low.x << ".." << high.x << " x " << low.y << ".." << high.y;
    // With the height binding, the gaps left and right must match. For UltraWide, without side
    // insets, that means low.x = 2560 - high.x, give or take a pixel.
    if (!widthBinds) {
        EXPECT_NEAR(low.x - c.insets.w, c.viewport.x - c.insets.y - high.x, 1.0f);
    }
}

// The free rectangle is what the insets leave: 390 x 734 for UprightPhone, 880 x 720 for
// SideInsets. Pitch 90 looks straight down, while 25 sees the field at a flat angle. The names
// become part of the test names, so they have to be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, FramedPositionTest,
                         ::testing::Values(FitCase{"UprightPhone", {390, 844}, 62, {60, 0, 50, 0}},
                                           FitCase{"Square", {720, 720}, 62, {90, 0, 80, 0}},
                                           FitCase{"Landscape", {1280, 720}, 62, {100, 0, 90, 0}},
                                           FitCase{"UltraWide", {2560, 1080}, 62, {150, 0, 135, 0}},
                                           FitCase{"SideInsets", {1280, 720}, 62, {0, 300, 0, 100}},
                                           FitCase{"StraightDown", {1280, 720}, 90, {100, 0, 90, 0}},
                                           FitCase{"LowUpright", {390, 844}, 25, {60, 0, 50, 0}},
                                           FitCase{"LowUltraWide", {2560, 1080}, 25, {150, 0, 135, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FramedPositionTest, TheAnchorPlacesThePointsInTheRoomLeftOnTheLooserAxis) {
    // Upright, the width binds: the anchor's y decides where the field sits between the bands.
    const glm::vec2 viewport(390, 844);
    // The free band runs from y = 60 to 844 - 50 = 794, the two edges the anchors 0 and 1 must
    // reach.
    const glm::vec4 insets(60, 0, 50, 0);
    struct Case {
        float anchorY;
        const char* expectation;
    };
    for (const Case c : {Case{0.0f, "at the top"}, Case{1.0f, "at the bottom"}}) {
        render::Camera view = View(62, 50);
        const auto position = FramedPosition(view, viewport, Battlefield(), insets, {0.5f, c.anchorY});
        ASSERT_TRUE(position);
        view.position = *position;
        float top = 1e9f, bottom = -1e9f;
        for (const glm::vec3& p : Battlefield()) {
            const float y = render::WorldToScreen(view, viewport, p)->y;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
        if (c.anchorY == 0.0f)
            EXPECT_NEAR(top, insets.x, 1.0f) << c.expectation;
        else
            EXPECT_NEAR(bottom, viewport.y - insets.z, 1.0f) << c.expectation;
    }
}

// An empty result means that the scene's own position stays. The four calls have no points, a
// viewport without area, bands that use up the height (400 + 320 = 720) and side insets that use
// up the width (700 + 580 = 1280).
TEST(FramedPositionTest, NothingToFrameOrNoRoomKeepsTheScenePlacement) {
    const render::Camera view = View(62, 50);
    EXPECT_FALSE(FramedPosition(view, {1280, 720}, {}, {}));
    EXPECT_FALSE(FramedPosition(view, {0, 0}, Battlefield(), {}));
    EXPECT_FALSE(FramedPosition(view, {1280, 720}, Battlefield(), {400, 0, 320, 0}));
    EXPECT_FALSE(FramedPosition(view, {1280, 720}, Battlefield(), {0, 700, 0, 580}));
}

class CameraFramingDirectorTest : public ::testing::Test {
protected:
    SceneManager manager;
    Scene& scene = manager.CreateScene("Level");
    CameraDirector director;
    SceneObject& object = scene.CreateObject("VCam UpDown");
    VirtualCamera& view = object.AddComponent<VirtualCamera>();
    CameraFraming& framing = object.AddComponent<CameraFraming>();

    void SetUp() override {
        object.GetTransform().SetPosition({0, 56, -26});
        object.GetTransform().SetEulerAngles({62, 0, 0});
        view.SetLens({50.0f, 0.3f, 300.0f});
        framing.points = Battlefield();
        // Insets and an anchor off the centre are set so that a director that dropped either would
        // miss the expected position.
        framing.screenInsets = {100, 0, 90, 0};
        framing.anchor = {0.5f, 1.0f};
    }
};

TEST_F(CameraFramingDirectorTest, TheDirectorFitsAFramedViewToTheViewportWithItsAnchorAndTheInsetsScaledLikeTheHud) {
    for (const glm::vec2 viewport : {glm::vec2(390, 844), glm::vec2(2560, 1080)}) {
        director.SetViewport(viewport);
        const render::Camera& placed = director.Update(manager, 1.0f / 60.0f, 0.0);
        // The expected position comes from the placed camera itself, so the match also requires
        // the fit to give the same answer when started from its own result. The insets are scaled
        // by the HUD's factor for this viewport before they are compared, so unscaled insets in
        // the director would show.
        const auto expected = FramedPosition(placed, viewport, framing.points,
                                             framing.screenInsets * ui::HudScale(viewport), framing.anchor);
        ASSERT_TRUE(expected);
        EXPECT_NEAR(glm::distance(placed.position, *expected), 0.0f, 1e-3f);
        // The rotation stays the scene's.
        EXPECT_NEAR(glm::abs(glm::dot(placed.rotation, object.GetTransform().Rotation())), 1.0f, 1e-5f);
    }
}

TEST_F(CameraFramingDirectorTest, WithoutAViewportOrWithTheFramingDisabledTheScenePlacementHolds) {
    EXPECT_NEAR(glm::distance(director.Update(manager, 1.0f / 60.0f, 0.0).position, glm::vec3(0, 56, -26)), 0.0f,
                1e-4f);
    director.SetViewport({1280, 720});
    framing.SetEnabled(false);
    EXPECT_NEAR(glm::distance(director.Update(manager, 1.0f / 60.0f, 0.0).position, glm::vec3(0, 56, -26)), 0.0f,
                1e-4f);
    framing.SetEnabled(true);
    // Turning the framing back on moves the camera by more than one unit, which shows that the two
    // checks above did not pass merely because the fit happens to match the scene.
    EXPECT_GT(glm::distance(director.Update(manager, 1.0f / 60.0f, 0.0).position, glm::vec3(0, 56, -26)), 1.0f);
}

}  // namespace
}  // namespace engine::cameras
