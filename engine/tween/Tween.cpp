/*
 * Forwards handle calls to a shared core, so copies of a handle configure and kill the same tween,
 * and hands each new core to the runner.
 */
#include "engine/tween/Tween.hpp"

#include <cassert>

#include "engine/tween/TweenRunner.hpp"

namespace engine::tween {

Tween::Tween(std::shared_ptr<detail::TweenCore> core) : _core(std::move(core)) {
    assert(_core && "A tween handle needs a core");
    // The runner holds its own reference, so the tween plays on even when no handle to it is kept.
    TweenRunner::Add(_core);
}

detail::TweenCore& Tween::Core() const {
    assert(_core && "This tween handle is empty");
    return *_core;
}

Tween& Tween::SetEase(Ease ease) {
    Core().SetEase(ease);
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    Core().SetLoops(count, type);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    Core().SetOnComplete(std::move(callback));
    return *this;
}

void Tween::Kill() {
    // Killing through an empty handle does nothing, whereas the setters assert on one.
    if (_core) _core->Kill();
}

bool Tween::IsActive() const {
    return _core && _core->IsActive();
}
bool Tween::IsComplete() const {
    return _core && _core->IsComplete();
}
float Tween::Duration() const {
    return static_cast<float>(Core().LoopDuration());
}

}  // namespace engine::tween
