#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Transform.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/Tween.hpp"

namespace Code::VantrelCodeSubmodule::Services::Effects::Tweens {

/// Scale tweens for pop and pulse animations. Each returns the started tween.
struct TweenEffectsLibrary final {
    /// Jumps to the uniform scale `target` and tweens back to the current scale over `duration` s.
    static engine::tween::Tween DoSimpleBounce(engine::Transform& transform, float duration, float target,
                                               engine::tween::Ease ease);
    /// The same from a per-axis start scale.
    static engine::tween::Tween DoSimpleBounce(engine::Transform& transform, glm::vec3 target, engine::tween::Ease ease,
                                               float duration);
    /// Tweens to the uniform scale `target` and back, for ever.
    static engine::tween::Tween DoPulse(engine::Transform& transform, float duration, float target,
                                        engine::tween::Ease ease);
};

}  // namespace Code::VantrelCodeSubmodule::Services::Effects::Tweens
