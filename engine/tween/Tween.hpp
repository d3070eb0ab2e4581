// Tween handles: shared, copyable views of a running tween. The runner plays every tween it was
// handed; the handle only configures, inspects or kills it. An empty (default) handle is inactive.
#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Ease.hpp"
#include "engine/tween/TweenCore.hpp"

namespace engine::tween {

class Tween {
public:
    /// An empty handle: inactive, and every setter asserts.
    Tween() = default;
    /// Hands a new core to the runner; tween factories make their handles through this.
    explicit Tween(std::shared_ptr<detail::TweenCore> core);

    /// The ease of the tween's own progress (OutQuad unless set).
    Tween& SetEase(Ease ease);
    /// `count` -1 loops until killed. Set before appending the tween to a sequence.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    /// Runs once the last loop has ended and its end value is applied; never for a killed tween
    /// or one whose target was destroyed.
    Tween& OnComplete(std::function<void()> callback);
    /// Stops the tween where it is; it is not completed.
    void Kill();

    /// Neither killed, nor complete, nor dead with its target.
    bool IsActive() const;
    bool IsComplete() const;
    /// Seconds of one loop (a sequence: its children back to back, their loops included).
    float Duration() const;

protected:
    friend class SequenceTween;
    detail::TweenCore& Core() const;
    const std::shared_ptr<detail::TweenCore>& CorePtr() const { return _core; }

private:
    std::shared_ptr<detail::TweenCore> _core;
};

}  // namespace engine::tween
