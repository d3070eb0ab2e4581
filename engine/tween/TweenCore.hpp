// The state behind a tween handle: its clock, loops and ease, shared by value tweens and sequences.
// A core is played by seeking to a time on its own timeline, forwards or backwards, which is how a
// sequence drives its children. Internal to the tween module; game code uses the Tween handle.
#pragma once

#include <functional>
#include <utility>

#include "engine/tween/Ease.hpp"

namespace engine::tween {

enum class LoopType {
    Restart,  ///< Every loop runs from the start value to the end value.
    Yoyo,     ///< Every other loop runs back from the end value to the start value.
};

namespace detail {

class TweenCore {
public:
    explicit TweenCore(float duration);
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    void SetEase(Ease ease) { _ease = ease; }
    /// `count` -1 loops endlessly.
    void SetLoops(int count, LoopType type);
    void SetOnComplete(std::function<void()> callback) { _onComplete = std::move(callback); }

    /// Seconds of one loop.
    virtual double LoopDuration() const { return _duration; }
    /// Seconds of every loop together; infinity when looping endlessly.
    double TotalDuration() const;

    /// Advances the tween's own clock (the runner drives top-level tweens this way).
    void Advance(double deltaTime) { Seek(_elapsed + deltaTime); }
    /// Plays to `time` seconds on the tween's timeline (clamped to it), in either direction.
    /// Reads the start value on the first call; a tween whose target is gone dies here, quietly.
    void Seek(double time);

    /// Stops the tween where it is, without completing it.
    virtual void Kill() { _killed = true; }
    bool IsKilled() const { return _killed; }
    bool IsComplete() const { return _complete; }
    /// Neither killed, nor complete, nor left without its target.
    bool IsActive() const { return !_killed && !_complete && HasLiveTarget(); }
    bool HasStarted() const { return _started; }

    /// Set when a sequence adopts the tween: from then on only the sequence plays it.
    bool InSequence() const { return _inSequence; }
    void MarkInSequence() { _inSequence = true; }

    /// False once the tween's target is destroyed; a sequence asks its children.
    virtual bool HasLiveTarget() const = 0;

protected:
    /// Reads the start value, at the first Seek.
    virtual void Begin() = 0;
    /// Shows the tween at `easedProgress` (0 = start, 1 = end; beyond for overshooting eases)
    /// within loop number `loop`.
    virtual void Render(int loop, float easedProgress) = 0;

    bool IsForwardLoop(int loop) const { return _loopType == LoopType::Restart || loop % 2 == 0; }
    LoopType GetLoopType() const { return _loopType; }

private:
    int EffectiveLoops() const;

    double _duration;
    double _elapsed = 0.0;
    Ease _ease = Ease::OutQuad;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    std::function<void()> _onComplete;
    bool _started = false;
    bool _complete = false;
    bool _killed = false;
    bool _inSequence = false;
};

}  // namespace detail
}  // namespace engine::tween
