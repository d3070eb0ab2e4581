// How pointer movement on the screen becomes the per-frame axes "Mouse X" and "Mouse Y", for every
// platform back end (mouse and touch alike). A drag moves the aim a fixed world distance per screen
// distance whatever the frame time or the window size: the aim moves axis x SpeedMove x frame time, so
// the axis carries the pixels divided by the frame time and by the screen height.
#pragma once

#include <glm/vec2.hpp>

namespace engine {

struct PointerMapping {
    /// Sum of axis x frame time over a drag across the whole screen height. At the shipped SpeedMove of 30
    /// that is 153 world units, what a 16:9 window's height spans of the field in the aiming view (framed to
    /// show the aim's whole reach clear of the HUD), so the ring stays under the finger.
    static constexpr float AxisSecondsPerScreenHeight = 5.1f;

    /// Axes for a pointer movement of `pixelDelta` (y down) during a frame of `frameTime` seconds on a
    /// screen `screenHeight` pixels tall; "Mouse Y" is up positive. Zero for no movement, and for a frame
    /// of no time or a screen of no height, where no movement can be mapped.
    static glm::vec2 Axes(glm::vec2 pixelDelta, float frameTime, float screenHeight);
};

}  // namespace engine
