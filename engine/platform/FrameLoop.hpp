// Runs the game's frames at the platform's pace. On the desktop: a loop capped at 60 frames a second
// that returns when the game stops. In a browser: one frame per animation frame of the page; while the
// page is hidden or its graphics are lost no frame runs, and the first frame after a pause counts as a
// normal frame, so game time never jumps over the pause.
#pragma once

#include <functional>

namespace engine::platform {

struct FrameLoopHooks {
    /// One frame; gets how long the previous frame lasted, seconds. Returns false to stop the loop.
    std::function<bool(float measuredSeconds)> frame;
    /// Desktop: false runs the frames back to back, uncapped (a script at its fixed frame time). A browser
    /// always runs one frame per animation frame.
    bool paced = true;
    /// The game was paused by the platform (page hidden, graphics lost): keep what must survive the
    /// process being killed while paused.
    std::function<void()> paused;
};

/// The nominal frame length, seconds: the first frame's measure and the desktop cap.
inline constexpr float NominalFrameTime = 1.0f / 60.0f;

/// Desktop: runs frames until `frame` returns false, then returns (the hooks are destroyed).
/// Browser: hands the frames to the page and returns at once; the hooks, and whatever they own, live
/// until the loop stops. Code after this call must not assume the game has ended.
void RunFrameLoop(FrameLoopHooks hooks);

}  // namespace engine::platform
