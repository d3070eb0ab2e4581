// How the window's pointer reaches the game: axes from pixel movement, and a gesture pressed on a HUD
// button kept from the game and turned into a click of that button.
#include <gtest/gtest.h>

#include "app/WindowFrontEnd.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/input/PointerMapping.hpp"
#include "engine/ui/Button.hpp"

namespace barrage::app {
namespace {

using engine::platform::FrameEvents;

// The restart button covers x 1000..1200, y 20..84.
class PointerRouterTest : public ::testing::Test {
protected:
    // The members build on one another and are initialised from top to bottom: the scene comes
    // from the manager, the HUD object from the scene, and the button is placed under the HUD.
    // That parent gives the click path "HUD/RestartButton".
    engine::SceneManager manager;
    engine::Scene& scene = manager.CreateScene("Level");
    engine::SceneObject& hud = scene.CreateObject("HUD");
    // Held as a Ref and not as a plain reference, because one test destroys the button while the
    // fixture still uses it.
    engine::Ref<engine::ui::Button> restart =
        scene.CreateObject("RestartButton", &hud.GetTransform()).AddComponent<engine::ui::Button>();
    // Stands in for the HUD's hit test: it returns the button under a pixel, or null for the
    // field. The right and bottom edges are outside, so x = 1199 hits and x = 1200 does not.
    PointerRouter router{[this](glm::vec2 pixel) -> engine::ui::Button* {
        const bool over = pixel.x >= 1000 && pixel.x < 1200 && pixel.y >= 20 && pixel.y < 84;
        return over ? restart.Get() : nullptr;
    }};

    // A 60 Hz frame on a 720 pixel tall window.
    engine::InputFrame Route(const FrameEvents& events) { return router.Route(events, 1.0f / 60.0f, 720.0f); }

    // The first frame of a gesture has both flags set: pressed for this frame only, held for as
    // long as the pointer stays down.
    static FrameEvents Press(glm::vec2 at) {
        FrameEvents events;
        events.pointerPosition = at;
        events.pointerHeld = true;
        events.pointerPressed = true;
        return events;
    }
    // A later frame of the same gesture: held without pressed, or the router would be told of a
    // new press.
    static FrameEvents Drag(glm::vec2 at, glm::vec2 delta) {
        FrameEvents events;
        events.pointerPosition = at;
        events.pointerDelta = delta;
        events.pointerHeld = true;
        return events;
    }
    // Held is left unset, because the pointer is already up in the frame that reports the release.
    static FrameEvents Release(glm::vec2 at) {
        FrameEvents events;
        events.pointerPosition = at;
        events.pointerReleased = true;
        return events;
    }
};

TEST_F(PointerRouterTest, ATapOnTheFieldIsTheGames) {
    const engine::InputFrame press = Route(Press({640, 400}));
    EXPECT_TRUE(press.pointerPressed);
    EXPECT_TRUE(press.pointerHeld);
    EXPECT_EQ(press.pointerPosition, glm::vec2(640, 400));
    const engine::InputFrame release = Route(Release({640, 400}));
    EXPECT_TRUE(release.pointerReleased);
    EXPECT_FALSE(release.pointerHeld);
    EXPECT_TRUE(release.click.empty());
}

TEST_F(PointerRouterTest, MovementGivesThePointerMappingsAxesWithUpPositive) {
    Route(Press({640, 400}));
    // Pixel rows count downwards, so a delta of -20 is a move up the screen and must come out as a
    // positive mouseY.
    const engine::InputFrame drag = Route(Drag({650, 380}, {10, -20}));
    // The screen-height axis seconds over 720 pixels in 1/60 s, per pixel.
    constexpr float PerPixel = engine::PointerMapping::AxisSecondsPerScreenHeight * 60.0f / 720.0f;
    EXPECT_FLOAT_EQ(drag.mouseX, 10.0f * PerPixel);
    EXPECT_FLOAT_EQ(drag.mouseY, 20.0f * PerPixel);
    EXPECT_TRUE(drag.pointerHeld);
    EXPECT_FALSE(drag.pointerPressed);

    // No button is held here, so this shows that movement reaches the axes outside a gesture too.
    FrameEvents hover;
    hover.pointerDelta = {-5, 5};
    const engine::InputFrame moved = Route(hover);
    EXPECT_FLOAT_EQ(moved.mouseX, -5.0f * PerPixel);
    EXPECT_FLOAT_EQ(moved.mouseY, -5.0f * PerPixel);
}

TEST_F(PointerRouterTest, AGesturePressedOnAButtonIsKeptFromTheGameAndClicksIt) {
    // The elements of a braced list are evaluated from left to right, so the press is routed
    // before the drag. The drag ends at (1110, 52), still on the button.
    for (const engine::InputFrame& frame : {Route(Press({1100, 50})), Route(Drag({1110, 52}, {10, 2}))}) {
        EXPECT_FALSE(frame.pointerPressed);
        EXPECT_FALSE(frame.pointerHeld);
        EXPECT_EQ(frame.mouseX, 0.0f);
        EXPECT_EQ(frame.mouseY, 0.0f);
        EXPECT_TRUE(frame.click.empty());
    }
    // The click is reported in the release frame, as the path of the button's object, while the
    // release itself stays hidden.
    const engine::InputFrame release = Route(Release({1110, 52}));
    EXPECT_FALSE(release.pointerReleased);
    EXPECT_EQ(release.click, "HUD/RestartButton");

    // The next gesture on the field is the game's again.
    EXPECT_TRUE(Route(Press({640, 400})).pointerPressed);
}

// Where the press lands decides who owns the whole gesture. Leaving the button cancels the click
// but does not hand the rest to the game, which would otherwise see a release without a press.
TEST_F(PointerRouterTest, AButtonGestureReleasedOffTheButtonClicksNothingAndStaysHidden) {
    Route(Press({1100, 50}));
    const engine::InputFrame release = Route(Release({640, 400}));
    EXPECT_TRUE(release.click.empty());
    EXPECT_FALSE(release.pointerReleased);
}

// The reverse case: the game saw the press, so it must also get the release, and the button under
// the pointer is not clicked.
TEST_F(PointerRouterTest, AGameGestureReleasedOverAButtonIsStillTheGamesRelease) {
    Route(Press({640, 400}));
    const engine::InputFrame release = Route(Release({1100, 50}));
    EXPECT_TRUE(release.pointerReleased);
    EXPECT_TRUE(release.click.empty());
}

// A quick tap can begin and end between two frames. The router then gets both flags at once and
// has to handle the press before the release, or the click would be lost.
TEST_F(PointerRouterTest, ATapWithinOneFrameOnAButtonClicksIt) {
    FrameEvents tap = Press({1100, 50});
    tap.pointerHeld = false;
    tap.pointerReleased = true;
    const engine::InputFrame frame = Route(tap);
    EXPECT_EQ(frame.click, "HUD/RestartButton");
    EXPECT_FALSE(frame.pointerPressed);
    EXPECT_FALSE(frame.pointerReleased);
}

TEST_F(PointerRouterTest, AButtonDestroyedDuringTheGestureIsNotClicked) {
    Route(Press({1100, 50}));
    // The object has to be gone before the release is routed, so it is destroyed at once. The
    // release position is still inside the button's area, so only the missing button can prevent
    // the click.
    manager.DestroyImmediate(restart->GetObject());
    EXPECT_TRUE(Route(Release({1100, 50})).click.empty());
}

// Only the pointer's part of the frame is withheld during a button gesture, so a key pressed at
// the same moment still arrives.
TEST_F(PointerRouterTest, KeysPassThroughEvenDuringAButtonGesture) {
    FrameEvents press = Press({1100, 50});
    press.keysDown = {"R"};
    EXPECT_EQ(Route(press).keysDown, std::vector<std::string>{"R"});
}

}  // namespace
}  // namespace barrage::app
