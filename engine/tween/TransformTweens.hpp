// Tweens of a transform's scale and rotation. Each reads its start value when it starts running
// (its first Tick, or when its sequence reaches it) and dies quietly once its transform is destroyed.
// Rotations go the shortest way from the start rotation to the target.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/Tween.hpp"

namespace engine::tween {

class ScaleTween;

/// Local scale to `to` over `duration` seconds.
ScaleTween DoScale(Ref<Transform> target, const glm::vec3& to, float duration);
/// World rotation to the rotation of `eulerDegrees` over `duration` seconds.
Tween DoRotate(Ref<Transform> target, const glm::vec3& eulerDegrees, float duration);
/// Local rotation (relative to the parent) to the rotation of `eulerDegrees` over `duration` seconds.
Tween DoLocalRotate(Ref<Transform> target, const glm::vec3& eulerDegrees, float duration);
/// World rotation to the one that faces `point` (forward +Z towards it, up near `up`) from where the
/// transform stands when the tween starts, over `duration` seconds.
Tween DoLookAt(Ref<Transform> target, const glm::vec3& point, float duration, const glm::vec3& up = glm::vec3(0, 1, 0));

class ScaleTween : public Tween {
public:
    /// Jumps the local scale to `scale` now and runs from it back to the scale the transform had,
    /// which replaces the tween's "to". Call before the tween starts.
    ScaleTween& From(const glm::vec3& scale);
    ScaleTween& From(float uniformScale) { return From(glm::vec3(uniformScale)); }

private:
    friend ScaleTween DoScale(Ref<Transform> target, const glm::vec3& to, float duration);
    explicit ScaleTween(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}
};

}  // namespace engine::tween
