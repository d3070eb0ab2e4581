// Frame and time waits, resumed at the Scheduler's tick (the game loop runs it once per frame, after
// Time::BeginFrame). The rules:
// - A frame wait started in frame N (Time::FrameCount) with count k ends at the tick of frame N + k.
// - A time wait skips the frame it starts in, then adds each later frame's delta (Time::UnscaledDeltaTime
//   when ignoreTimeScale, else Time::DeltaTime) and ends at the first tick where the sum reaches the
//   duration. A sum short by less than 10 microseconds counts as reached, so float frame times do not
//   cost an extra frame (700 ms at 1/60 s frames: 42 frames; 1 s at 0.02 s frames: 50).
// - A count or duration of zero or below ends at the next tick.
// - A wait started during a tick, by a coroutine that tick resumed, is not resumed in that same tick.
// - A cancelled token ends the wait with OperationCancelledError thrown into the awaiting coroutine: at
//   once when the token is already cancelled at the start, else inside the Cancel call.
#pragma once

#include "engine/async/Cancellation.hpp"
#include "engine/async/Task.hpp"

namespace engine::async {

Task<void> DelayFrame(int frames, CancellationToken token = {});
/// Same as DelayFrame(1, token).
Task<void> NextFrame(CancellationToken token = {});
/// `milliseconds` of real time when `ignoreTimeScale`, else of game time (scaled by Time::TimeScale).
Task<void> Delay(int milliseconds, bool ignoreTimeScale, CancellationToken token = {});

}  // namespace engine::async
