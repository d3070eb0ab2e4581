// The window's event folding, fed with made-up SDL events (no video needed).
#include <gtest/gtest.h>

#include "engine/platform/FrameEvents.hpp"

namespace engine::platform {
namespace {

// Mouse events arrive in window units and are multiplied by this scale, so (100, 50) becomes (200,
// 100) in drawable pixels.
const glm::vec2 HighDpi{2.0f, 2.0f};
// Finger events carry fractions of the window and are multiplied by this size instead: (0.25, 0.5)
// becomes (400, 600).
const glm::vec2 Drawable{1600.0f, 1200.0f};

// SDL sets `which` to SDL_TOUCH_MOUSEID on mouse events it makes up from touches; the default 0
// stands for a real mouse.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.x = x;
    event.button.y = y;
    event.button.button = button;
    event.button.which = which;
    return event;
}

// Position and relative movement are separate fields in SDL, so a caller must pass values that
// agree with the previous event.
SDL_Event MouseMotion(int x, int y, int dx, int dy, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.xrel = dx;
    event.motion.yrel = dy;
    event.motion.which = which;
    return event;
}

// Positions and movements are fractions from 0 to 1, not pixels. The id ties the down, motion and
// up events of one finger together.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, float dx = 0.0f, float dy = 0.0f) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    event.tfinger.dx = dx;
    event.tfinger.dy = dy;
    return event;
}

// A non-zero repeat marks the key-down events that SDL sends while a key stays held.
SDL_Event Key(SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    return event;
}

// Feeds events to a fresh accumulator per test. Feed adds up within a frame until the test itself
// calls BeginFrame, which starts the next one.
class EventAccumulatorTest : public ::testing::Test {
protected:
    void Feed(const SDL_Event& event) { _events.Handle(event, HighDpi, Drawable); }
    const FrameEvents& Frame() const { return _events.Events(); }

    EventAccumulator _events;
};

TEST_F(EventAccumulatorTest, LeftClickPressesHoldsAndReleasesInDrawablePixels) {
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 50));
    EXPECT_TRUE(Frame().pointerPressed);
    EXPECT_TRUE(Frame().pointerHeld);
    EXPECT_EQ(Frame().pointerPosition, glm::vec2(200.0f, 100.0f));

    _events.BeginFrame();
    EXPECT_FALSE(Frame().pointerPressed);
    EXPECT_TRUE(Frame().pointerHeld) << "held carries over until the release";
    // Movements within a frame add up while the position follows the last event: (10, 0) + (5, 2)
    // is (15, 2), doubled to (30, 4), and (115, 52) doubles to (230, 104).
    Feed(MouseMotion(110, 50, 10, 0));
    Feed(MouseMotion(115, 52, 5, 2));
    EXPECT_EQ(Frame().pointerDelta, glm::vec2(30.0f, 4.0f));
    EXPECT_EQ(Frame().pointerPosition, glm::vec2(230.0f, 104.0f));

    _events.BeginFrame();
    EXPECT_EQ(Frame().pointerDelta, glm::vec2(0.0f));
    Feed(MouseButton(SDL_MOUSEBUTTONUP, 115, 52));
    EXPECT_TRUE(Frame().pointerReleased);
    EXPECT_FALSE(Frame().pointerHeld);
}

// Press and release are remembered separately from the held state, so a click faster than a frame
// is not lost although nothing is held at its end.
TEST_F(EventAccumulatorTest, AClickWithinOneFrameIsBothPressAndRelease) {
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    Feed(MouseButton(SDL_MOUSEBUTTONUP, 10, 10));
    EXPECT_TRUE(Frame().pointerPressed);
    EXPECT_TRUE(Frame().pointerReleased);
    EXPECT_FALSE(Frame().pointerHeld);
}

// Touches already drive the pointer through finger events, so taking their made-up mouse events
// too would count them twice. The position (-1, -1) shows that the ignored events left no trace.
TEST_F(EventAccumulatorTest, OtherButtonsAndTouchMadeMouseEventsAreIgnored) {
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    Feed(MouseMotion(20, 20, 10, 10, SDL_TOUCH_MOUSEID));
    EXPECT_FALSE(Frame().pointerPressed);
    EXPECT_FALSE(Frame().pointerHeld);
    EXPECT_EQ(Frame().pointerDelta, glm::vec2(0.0f));
    EXPECT_EQ(Frame().pointerPosition, glm::vec2(-1.0f, -1.0f)) << "no pointer seen yet";
}

TEST_F(EventAccumulatorTest, TheFirstFingerDrivesThePointer) {
    Feed(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f));
    EXPECT_TRUE(Frame().pointerPressed);
    EXPECT_EQ(Frame().pointerPosition, glm::vec2(400.0f, 600.0f));
    EXPECT_EQ(Frame().pointerDelta, glm::vec2(0.0f)) << "touching down is no movement";

    _events.BeginFrame();
    // Finger 7 is still down here, so the whole life of finger 8 must leave the pointer untouched.
    Feed(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));
    Feed(Finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f, -0.1f, -0.1f));
    Feed(Finger(SDL_FINGERUP, 8, 0.8f, 0.8f));
    EXPECT_FALSE(Frame().pointerPressed) << "a second finger is not the pointer";
    EXPECT_FALSE(Frame().pointerReleased);
    EXPECT_EQ(Frame().pointerPosition, glm::vec2(400.0f, 600.0f));

    // The movement scales like the position: 0.25 of 1600 pixels is 400. These fractions are exact
    // in binary, which allows exact comparison.
    Feed(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f, 0.25f, 0.0f));
    EXPECT_EQ(Frame().pointerPosition, glm::vec2(800.0f, 600.0f));
    EXPECT_EQ(Frame().pointerDelta, glm::vec2(400.0f, 0.0f));
    Feed(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    EXPECT_TRUE(Frame().pointerReleased);
    EXPECT_FALSE(Frame().pointerHeld);

    _events.BeginFrame();
    Feed(Finger(SDL_FINGERDOWN, 9, 0.1f, 0.1f));
    EXPECT_TRUE(Frame().pointerPressed) << "after the first finger lifts, the next touch takes over";
}

// The list keeps the order of the presses, and the repeated R adds no second entry. BeginFrame
// empties it even though no key-up event was fed.
TEST_F(EventAccumulatorTest, KeysAreNamedOnceWithoutRepeats) {
    Feed(Key(SDLK_r));
    Feed(Key(SDLK_ESCAPE));
    Feed(Key(SDLK_F11));
    Feed(Key(SDLK_r, 1));
    EXPECT_EQ(Frame().keysDown, (std::vector<std::string>{"R", "Escape", "F11"}));
    _events.BeginFrame();
    EXPECT_TRUE(Frame().keysDown.empty());
}

// Unlike the held pointer, these flags do not carry over, so a caller has to read them before the
// next BeginFrame.
TEST_F(EventAccumulatorTest, QuitAndResizeLastOneFrame) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    Feed(quit);
    Feed(resize);
    EXPECT_TRUE(Frame().quitRequested);
    EXPECT_TRUE(Frame().resized);
    _events.BeginFrame();
    EXPECT_FALSE(Frame().quitRequested);
    EXPECT_FALSE(Frame().resized);
}

}  // namespace
}  // namespace engine::platform
