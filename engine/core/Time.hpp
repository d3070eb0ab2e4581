// Frame time. The game loop advances it once per frame (scaled by the time scale for game time,
// unscaled for real time); everything else only reads it. Process-wide, main thread only.
#pragma once

namespace engine {

class Time {
public:
    /// Scaled seconds of the last frame.
    static float DeltaTime();
    /// Real seconds of the last frame.
    static float UnscaledDeltaTime();
    /// Scaled seconds since the start of the run.
    static double GameTime();
    /// Real seconds since the start of the run.
    static double UnscaledTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    /// Frames begun since the start of the run; the first frame is frame 1.
    static int FrameCount();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    /// Length of one physics step, seconds.
    static constexpr float FixedDeltaTime = 0.02f;

    /// Begins a frame that lasted `unscaledSeconds` of real time. Called by the game loop only.
    static void BeginFrame(float unscaledSeconds);
    /// Back to the state of a new run: time 0, frame 0, scale 1, no target frame rate.
    static void Reset();
};

}  // namespace engine
