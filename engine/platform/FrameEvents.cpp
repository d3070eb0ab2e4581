/*
 * Folds a frame's SDL events into one record, where mouse and finger input meet in the same three
 * pointer helpers. BeginFrame must run before a frame's events are handled, or presses, keys and
 * movement from the last frame would count again. Position, the held state and the tracked finger
 * carry over between frames.
 */
#include "engine/platform/FrameEvents.hpp"

namespace engine::platform {

void EventAccumulator::BeginFrame() {
    _events.pointerDelta = {0.0f, 0.0f};
    _events.pointerPressed = false;
    _events.pointerReleased = false;
    _events.keysDown.clear();
    _events.quitRequested = false;
    _events.resized = false;
}

void EventAccumulator::PointerDown(glm::vec2 position) {
    // A new touch may land far from the last one: that jump is no movement.
    _events.pointerPosition = position;
    // Held is a lasting state and pressed a mark for this frame. A tap that starts and ends within
    // one frame leaves pressed and released set but held false, so readers must not rely on held
    // alone.
    _events.pointerHeld = true;
    _events.pointerPressed = true;
}

void EventAccumulator::PointerMove(glm::vec2 position, glm::vec2 delta) {
    _events.pointerPosition = position;
    // Several moves can arrive in one frame, so their deltas add up while the position keeps just
    // the latest.
    _events.pointerDelta += delta;
}

void EventAccumulator::PointerUp(glm::vec2 position) {
    _events.pointerPosition = position;
    _events.pointerHeld = false;
    _events.pointerReleased = true;
}

void EventAccumulator::Handle(const SDL_Event& event, glm::vec2 pixelsPerWindowUnit, glm::vec2 drawableSize) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                PointerMove(glm::vec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)) *
                                pixelsPerWindowUnit,
                            glm::vec2(static_cast<float>(event.motion.xrel), static_cast<float>(event.motion.yrel)) *
                                pixelsPerWindowUnit);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Other buttons are ignored, so they cannot end a drag of the left one.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                const glm::vec2 position =
                    glm::vec2(static_cast<float>(event.button.x), static_cast<float>(event.button.y)) *
                    pixelsPerWindowUnit;
                if (event.type == SDL_MOUSEBUTTONDOWN) {
                    PointerDown(position);
                } else {
                    PointerUp(position);
                }
            }
            break;
        case SDL_FINGERDOWN:
            // The first finger owns the pointer until it lifts; further fingers are ignored, even
            // if they stay down after it.
            if (!_fingerActive) {
                _fingerActive = true;
                _finger = event.tfinger.fingerId;
                // Finger coordinates run from 0 to 1 across the window: (0.5, 0.25) on a 1920 x
                // 1080 drawable is pixel (960, 270).
                PointerDown(glm::vec2(event.tfinger.x, event.tfinger.y) * drawableSize);
            }
            break;
        case SDL_FINGERMOTION:
            if (_fingerActive && event.tfinger.fingerId == _finger) {
                PointerMove(glm::vec2(event.tfinger.x, event.tfinger.y) * drawableSize,
                            glm::vec2(event.tfinger.dx, event.tfinger.dy) * drawableSize);
            }
            break;
        case SDL_FINGERUP:
            if (_fingerActive && event.tfinger.fingerId == _finger) {
                _fingerActive = false;
                PointerUp(glm::vec2(event.tfinger.x, event.tfinger.y) * drawableSize);
            }
            break;
        case SDL_KEYDOWN:
            // SDL keeps sending key-down events while a key is held; just the first has repeat 0.
            if (event.key.repeat == 0) {
                _events.keysDown.emplace_back(SDL_GetKeyName(event.key.keysym.sym));
            }
            break;
        case SDL_QUIT:
            _events.quitRequested = true;
            break;
        case SDL_WINDOWEVENT:
            // SDL sends this for size changes made by the program as well as by the user.
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                _events.resized = true;
            }
            break;
        default:
            break;
    }
}

}  // namespace engine::platform
