// The window front end: the game in a resizable SDL window drawn by the GL back end, played with the
// mouse or a finger. With --input it replays the script at the fixed frame time instead; --frames stops
// it (unpaced: a script's frames are fixed), --screenshot writes its last frame and --screenshot-at the
// frames it names (a script that writes pictures draws only those), --size sets the window.
#pragma once

#include <functional>
#include <glm/vec2.hpp>

#include "app/CliOptions.hpp"
#include "engine/core/Object.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/FrameEvents.hpp"

namespace engine::ui {
class Button;
}

namespace barrage::app {

/// Plays the run the options describe in a window; returns the exit status. Throws engine::EngineError
/// when no window or GL context can be made.
int RunWindow(const CliOptions& options);

/// Turns the window's pointer and keys into the game's input. A gesture belongs to what its press landed
/// on: pressed on a HUD button, the game sees none of it (no press, drag or release) and a release over
/// that same button clicks it; pressed anywhere else, the game gets the press, the drag and the release,
/// even a release over a button. Pointer movement gives the axes of engine::PointerMapping, except
/// during a HUD gesture.
class PointerRouter {
public:
    /// The topmost active HUD button under a pixel, or null.
    using ButtonFinder = std::function<engine::ui::Button*(glm::vec2 pixel)>;

    explicit PointerRouter(ButtonFinder findButton) : _findButton(std::move(findButton)) {}

    /// The game's input for a frame of window events that will run for `frameTime` game seconds on a
    /// screen `screenHeight` pixels tall; a click names the button's object path.
    engine::InputFrame Route(const engine::platform::FrameEvents& events, float frameTime, float screenHeight);

private:
    ButtonFinder _findButton;
    engine::Ref<engine::ui::Button> _pressedButton;
    bool _hudGesture = false;
};

}  // namespace barrage::app
