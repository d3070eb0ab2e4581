/*
 * Answers input queries from one stored frame that SetFrame replaces as a whole. Queries do not
 * change it, so repeated ones give the same answer until the next SetFrame or Reset.
 */
#include "engine/input/Input.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Errors.hpp"

namespace engine {
namespace {

InputFrame& State() {
    static InputFrame frame;
    return frame;
}

}  // namespace

float Input::GetAxis(std::string_view axisName) {
    if (axisName == "Mouse X") return State().mouseX;
    if (axisName == "Mouse Y") return State().mouseY;
    // An unknown axis throws, whereas an unknown key in GetKeyDown just reads as false.
    throw ArgumentError("Input axis '" + std::string(axisName) + "' is not set up (known: Mouse X, Mouse Y).");
}

bool Input::GetMouseButton(int button) {
    // Only button 0 maps to the pointer; other numbers give false, not an error.
    return button == 0 && State().pointerHeld;
}
bool Input::GetMouseButtonDown(int button) {
    return button == 0 && State().pointerPressed;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && State().pointerReleased;
}

bool Input::GetKeyDown(std::string_view key) {
    const auto& keys = State().keysDown;
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

const InputFrame& Input::Current() {
    return State();
}
void Input::SetFrame(InputFrame frame) {
    State() = std::move(frame);
}
void Input::Reset() {
    State() = InputFrame{};
}

}  // namespace engine
