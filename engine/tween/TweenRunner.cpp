#include "engine/tween/TweenRunner.hpp"

#include <algorithm>
#include <vector>

#include "engine/tween/TweenCore.hpp"

namespace engine::tween {
namespace {

std::vector<std::shared_ptr<detail::TweenCore>>& Tweens() {
    static std::vector<std::shared_ptr<detail::TweenCore>> tweens;
    return tweens;
}

// A sequence's children are played by the sequence, not by the runner.
bool RunsOnItsOwn(const detail::TweenCore& core) {
    return core.IsActive() && !core.InSequence();
}

}  // namespace

void TweenRunner::Add(std::shared_ptr<detail::TweenCore> core) {
    Tweens().push_back(std::move(core));
}

void TweenRunner::Tick(float deltaTime) {
    auto& tweens = Tweens();
    const double dt = deltaTime > 0.0f ? deltaTime : 0.0;
    // Only the tweens present when the Tick begins run in it; callbacks may add more (or Reset).
    const std::size_t count = tweens.size();
    for (std::size_t i = 0; i < count && i < tweens.size(); ++i) {
        const std::shared_ptr<detail::TweenCore> core = tweens[i];  // a callback may grow the list
        if (RunsOnItsOwn(*core)) core->Advance(dt);
    }
    std::erase_if(tweens, [](const auto& core) { return !RunsOnItsOwn(*core); });
}

int TweenRunner::ActiveCount() {
    const auto& tweens = Tweens();
    return static_cast<int>(
        std::count_if(tweens.begin(), tweens.end(), [](const auto& core) { return RunsOnItsOwn(*core); }));
}

void TweenRunner::Reset() {
    Tweens().clear();
}

}  // namespace engine::tween
