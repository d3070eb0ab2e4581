// One frame of window input, gathered from SDL's events: a single pointer (the mouse's left button or
// the first finger down), keys pressed, and window requests. Positions are drawable pixels, origin
// top-left, y down.
#pragma once

#include <SDL.h>

#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace engine::platform {

struct FrameEvents {
    /// Last known pointer position; negative until the pointer was first seen.
    glm::vec2 pointerPosition{-1.0f, -1.0f};
    /// Movement since the last frame, pixels.
    glm::vec2 pointerDelta{0.0f};
    bool pointerHeld = false;
    /// The pointer went down this frame (it may also have been released again).
    bool pointerPressed = false;
    bool pointerReleased = false;
    /// Keys that went down this frame by SDL key name ("R", "Escape", "F11", "Space"); no repeats.
    std::vector<std::string> keysDown;
    bool quitRequested = false;
    bool resized = false;
};

/// Folds SDL events into FrameEvents. Touch drives the pointer itself; mouse events that SDL made up
/// from touch are ignored, so a tap is never counted twice.
class EventAccumulator {
public:
    /// Forgets the last frame's presses, releases, keys, delta and requests; keeps position and held.
    void BeginFrame();
    /// `pixelsPerWindowUnit` turns mouse coordinates into drawable pixels (above 1 on high-DPI screens);
    /// `drawableSize` turns normalised finger coordinates into pixels.
    void Handle(const SDL_Event& event, glm::vec2 pixelsPerWindowUnit, glm::vec2 drawableSize);
    const FrameEvents& Events() const { return _events; }

private:
    void PointerDown(glm::vec2 position);
    void PointerMove(glm::vec2 position, glm::vec2 delta);
    void PointerUp(glm::vec2 position);

    FrameEvents _events;
    bool _fingerActive = false;
    SDL_FingerID _finger = 0;
};

}  // namespace engine::platform
