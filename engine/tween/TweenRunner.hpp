// The tween runner: plays every top-level tween by the frame's scaled time. Process-wide, main thread
// only. Tweens made during a Tick first run in the next one; finished, killed and orphaned tweens
// (target destroyed) are dropped at the end of the Tick that ends them.
#pragma once

#include <memory>

namespace engine::tween {

namespace detail {
class TweenCore;
}

class TweenRunner {
public:
    /// Advances every active tween by `deltaTime` seconds (the game loop passes Time::DeltaTime()).
    static void Tick(float deltaTime);
    /// Tweens still running or waiting for their first Tick (children of sequences not counted).
    static int ActiveCount();
    /// Forgets every tween, without completing any; for tests.
    static void Reset();

private:
    friend class Tween;
    static void Add(std::shared_ptr<detail::TweenCore> core);
};

}  // namespace engine::tween
