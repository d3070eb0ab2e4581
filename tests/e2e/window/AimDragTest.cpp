// A drag through the window's pointer moves the aim ring the same world distance whatever the frame
// time: the window's pointer routed to the game as the front end does, over the shipped first level.
#include <gtest/gtest.h>

#include "app/WindowFrontEnd.hpp"
#include "engine/cameras/CameraDirector.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"
#include "support/TestGame.hpp"

namespace barrage::app {
namespace {

using engine::platform::FrameEvents;

constexpr float ScreenHeight = 720.0f;

// Window events through the pointer router, each frame at the time the test runs it for.
class RoutedPointer final : public engine::InputSource {
public:
    FrameEvents events;
    float frameTime = 1.0f / 60.0f;

    engine::InputFrame NextFrame() override { return _router.Route(events, frameTime, ScreenHeight); }

private:
    PointerRouter _router{[](glm::vec2) -> engine::ui::Button* { return nullptr; }};
};

class AimDrag {
public:
    explicit AimDrag(float frameTime) {
        _pointer.frameTime = frameTime;
        _game.OpenScene("Scenes/Level01");
        _game.Engine().SetInputSource(&_pointer);
        // A still tap starts the battle.
        Frame({true, true, false, {0, 0}});
        Frame({false, false, true, {0, 0}});
    }

    /// Presses, drags `pixels` evenly over `seconds` and returns how far the aim went, without releasing.
    glm::vec3 Drag(glm::vec2 pixels, float seconds) {
        const glm::vec3 start = Aim();
        Frame({true, true, false, {0, 0}});
        const int frames = static_cast<int>(std::lround(seconds / _pointer.frameTime));
        for (int i = 0; i < frames; ++i) Frame({true, false, false, pixels / static_cast<float>(frames)});
        return Aim() - start;
    }

    /// Where the aim is seen by the aiming view's camera, framed to a 1280 x 720 window.
    glm::vec2 AimOnScreen() {
        const glm::vec2 window(1280.0f, ScreenHeight);
        engine::cameras::CameraDirector director;
        director.SetViewport(window);
        const engine::render::Camera& camera = director.Update(_game.Scenes(), 0.0f, 0.0);
        EXPECT_TRUE(director.ActiveCamera());
        return engine::render::WorldToScreen(camera, window, Aim()).value_or(glm::vec2(0.0f));
    }

private:
    struct Step {
        bool held, pressed, released;
        glm::vec2 delta;
    };
    void Frame(Step step) {
        _pointer.events = {};
        _pointer.events.pointerPosition = {640, 360};
        _pointer.events.pointerHeld = step.held;
        _pointer.events.pointerPressed = step.pressed;
        _pointer.events.pointerReleased = step.released;
        _pointer.events.pointerDelta = step.delta;
        _game.Engine().RunFrame(_pointer.frameTime);
    }
    glm::vec3 Aim() {
        engine::SceneObject* aim = _game.Scenes().FindByPath("Aim");
        EXPECT_NE(aim, nullptr);
        return aim ? aim->GetTransform().Position() : glm::vec3(0.0f);
    }

    testing::TestGame _game;
    RoutedPointer _pointer;
};

TEST(AimDragTest, TheSameDragMovesTheRingTheSameWorldDistanceAtEveryFrameTime) {
    const glm::vec2 drag{180.0f, -120.0f};  // right and up the screen
    const glm::vec3 reference = AimDrag(1.0f / 60.0f).Drag(drag, 0.5f);
    ASSERT_GT(reference.x, 1.0f);
    ASSERT_GT(reference.z, 1.0f);
    EXPECT_FLOAT_EQ(reference.y, 0.0f);
    for (const float frameTime : {1.0f / 30.0f, 1.0f / 144.0f}) {
        const glm::vec3 moved = AimDrag(frameTime).Drag(drag, 0.5f);
        EXPECT_NEAR(moved.x, reference.x, 0.02f * reference.x) << "frame time " << frameTime;
        EXPECT_NEAR(moved.z, reference.z, 0.02f * reference.z) << "frame time " << frameTime;
    }
}

TEST(AimDragTest, InTheAimingViewTheRingStaysUnderTheFinger) {
    const struct {
        glm::vec2 drag;
        // Drags that keep the ring on the first level's field as the framed view draws it.
    } cases[] = {{{100.0f, 0.0f}}, {{-75.0f, 0.0f}}, {{0.0f, -75.0f}}, {{0.0f, 75.0f}}, {{60.0f, -45.0f}}};
    for (const auto& c : cases) {
        AimDrag drag(1.0f / 60.0f);
        const glm::vec2 before = drag.AimOnScreen();
        drag.Drag(c.drag, 0.4f);
        const glm::vec2 moved = drag.AimOnScreen() - before;
        // Perspective draws the far field smaller: within a quarter of the finger's way.
        EXPECT_NEAR(moved.x, c.drag.x, 0.25f * glm::length(c.drag)) << c.drag.x << ", " << c.drag.y;
        EXPECT_NEAR(moved.y, c.drag.y, 0.25f * glm::length(c.drag)) << c.drag.x << ", " << c.drag.y;
    }
}

TEST(AimDragTest, AFastFlickAndASlowDragOfTheSameLengthEndInTheSamePlace) {
    const glm::vec2 drag{-150.0f, 0.0f};
    const glm::vec3 slow = AimDrag(1.0f / 60.0f).Drag(drag, 1.0f);
    const glm::vec3 fast = AimDrag(1.0f / 60.0f).Drag(drag, 0.1f);
    ASSERT_LT(slow.x, -1.0f);
    EXPECT_NEAR(fast.x, slow.x, 0.02f * -slow.x);
    EXPECT_FLOAT_EQ(fast.z, 0.0f);
}

}  // namespace
}  // namespace barrage::app
