#include "engine/tween/TweenCore.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "engine/core/Log.hpp"

namespace engine::tween::detail {
namespace {

// Frame times are floats summed in double: a time this close to a loop boundary counts as on it,
// so a 0.3 s tween ends on the third 0.1 s frame rather than one frame late.
constexpr double BoundarySnap = 1e-5;

}  // namespace

TweenCore::TweenCore(float duration) : _duration(duration) {
    assert(duration >= 0.0f && "A tween cannot last a negative time");
    if (!(_duration >= 0.0)) _duration = 0.0;
}

void TweenCore::SetLoops(int count, LoopType type) {
    assert((count == -1 || count >= 1) && "Loop count must be -1 (endless) or at least 1");
    assert(!_inSequence && "Set a tween's loops before appending it to a sequence: its length is fixed there");
    _loops = count == -1 || count >= 1 ? count : 1;
    _loopType = type;
}

int TweenCore::EffectiveLoops() const {
    // Loops of nothing are nothing: a zero-length tween just lands on its end.
    return LoopDuration() > 0.0 ? _loops : 1;
}

double TweenCore::TotalDuration() const {
    const int loops = EffectiveLoops();
    return loops < 0 ? std::numeric_limits<double>::infinity() : LoopDuration() * loops;
}

void TweenCore::Seek(double time) {
    if (_killed) return;
    if (!HasLiveTarget()) {
        Kill();
        return;
    }
    if (!_started) {
        _started = true;
        Begin();
    }
    const double total = TotalDuration();
    const double loopDuration = LoopDuration();
    time = std::clamp(time, 0.0, total);
    if (total - time < BoundarySnap) time = total;
    _elapsed = time;

    int loop = EffectiveLoops() - 1;
    double progress = 1.0;
    if (time < total) {
        double loops = time / loopDuration;
        if (const double nearest = std::round(loops); std::abs(loops - nearest) * loopDuration < BoundarySnap)
            loops = nearest;
        loop = static_cast<int>(std::floor(loops));
        progress = loops - loop;
    }
    const float directed = static_cast<float>(IsForwardLoop(loop) ? progress : 1.0 - progress);
    Render(loop, Evaluate(_ease, directed));
    if (_killed) return;  // a child's callback may have killed its sequence

    const bool complete = time >= total;
    if (complete && !_complete) {
        _complete = true;
        if (_onComplete) {
            // A throwing callback must not leave the runner or a sequence half-updated.
            try {
                _onComplete();
            } catch (const std::exception& error) {
                Log::Error(std::string("A tween's OnComplete callback threw: ") + error.what());
            }
        }
    } else if (!complete) {
        // A sequence playing back over this tween makes it incomplete again.
        _complete = false;
    }
}

}  // namespace engine::tween::detail
