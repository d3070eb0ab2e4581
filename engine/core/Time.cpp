/*
 * Holds one process-wide set of clocks that BeginFrame moves forward and the getters read. Scaled
 * and real time advance side by side from the same frame length.
 */
#include "engine/core/Time.hpp"

namespace engine {
namespace {

struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double gameTime = 0.0;
    double unscaledTime = 0.0;
    float timeScale = 1.0f;
    int frameCount = 0;
    int targetFrameRate = -1;
};

TimeState& State() {
    static TimeState state;
    return state;
}

}  // namespace

float Time::DeltaTime() {
    return State().deltaTime;
}
float Time::UnscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
double Time::GameTime() {
    return State().gameTime;
}
double Time::UnscaledTime() {
    return State().unscaledTime;
}
float Time::TimeScale() {
    return State().timeScale;
}
void Time::SetTimeScale(float scale) {
    // Negative scales become 0, which pauses game time instead of running it backwards.
    State().timeScale = scale < 0.0f ? 0.0f : scale;
}
int Time::FrameCount() {
    return State().frameCount;
}
int Time::TargetFrameRate() {
    return State().targetFrameRate;
}
void Time::SetTargetFrameRate(int framesPerSecond) {
    State().targetFrameRate = framesPerSecond;
}

void Time::BeginFrame(float unscaledSeconds) {
    auto& s = State();
    s.unscaledDeltaTime = unscaledSeconds;
    // A frame of 0.02 s at scale 0.5 adds 0.01 to game time and 0.02 to real time. A later scale
    // change affects the next frame, not this delta.
    s.deltaTime = unscaledSeconds * s.timeScale;
    s.unscaledTime += unscaledSeconds;
    s.gameTime += s.deltaTime;
    ++s.frameCount;
}

void Time::Reset() {
    State() = TimeState{};
}

}  // namespace engine
