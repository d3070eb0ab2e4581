// Player input as the game reads it: per-frame pointer axes "Mouse X" and "Mouse Y", pointer button 0
// held / pressed / released this frame, keys that went down this frame, and a HUD click. One frame of
// input is set by the game loop from its source (the window, an input script, the autoplay bot).
#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct InputFrame {
    float mouseX = 0.0f;
    float mouseY = 0.0f;
    bool pointerHeld = false;
    /// The pointer went down this frame.
    bool pointerPressed = false;
    /// The pointer was released this frame.
    bool pointerReleased = false;
    /// Keys that went down this frame, by name ("R", "Escape").
    std::vector<std::string> keysDown;
    /// Pointer position in window pixels (top-left origin); negative when unknown.
    glm::vec2 pointerPosition{-1.0f, -1.0f};
    /// Name or path of a scene object whose first button is clicked this frame; empty for none.
    std::string click;
    /// Frame time to use for this frame (recorded sessions carry their frame times); none: the loop's own.
    std::optional<float> frameTime;

    bool operator==(const InputFrame&) const = default;
};

class Input {
public:
    /// "Mouse X" or "Mouse Y"; any other name throws ArgumentError.
    static float GetAxis(std::string_view axisName);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetKeyDown(std::string_view key);
    static const InputFrame& Current();

    /// Sets this frame's input. Called by the game loop only (and by tests).
    static void SetFrame(InputFrame frame);
    static void Reset();
};

/// Where the game loop takes each frame's input from.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual InputFrame NextFrame() = 0;
    /// True when the source has nothing more to give (a script that ran out).
    virtual bool Finished() const { return false; }
};

}  // namespace engine
