#include "engine/async/Waits.hpp"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/async/WaitUntil.hpp"
#include "engine/core/Time.hpp"

namespace engine::async {
namespace {

constexpr double ToleranceSeconds = 1e-5;

std::function<bool()> FrameReached(int frames) {
    const std::int64_t target = std::int64_t{Time::FrameCount()} + std::max(frames, 0);
    return [target] { return Time::FrameCount() >= target; };
}

std::function<bool()> TimeElapsed(int milliseconds, bool ignoreTimeScale) {
    const double duration = milliseconds / 1000.0;
    // A duration of zero or below is reached before anything is added, at the first tick.
    return [duration, ignoreTimeScale, lastFrame = Time::FrameCount(), elapsed = 0.0]() mutable {
        // Each frame's delta counts once, and the start frame's not at all.
        if (Time::FrameCount() != lastFrame) {
            lastFrame = Time::FrameCount();
            elapsed += ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime();
        }
        return elapsed >= duration - ToleranceSeconds;
    };
}

}  // namespace

Task<void> DelayFrame(int frames, CancellationToken token) {
    co_await WaitUntil(FrameReached(frames), std::move(token));
}

Task<void> NextFrame(CancellationToken token) {
    return DelayFrame(1, std::move(token));
}

Task<void> Delay(int milliseconds, bool ignoreTimeScale, CancellationToken token) {
    co_await WaitUntil(TimeElapsed(milliseconds, ignoreTimeScale), std::move(token));
}

}  // namespace engine::async
