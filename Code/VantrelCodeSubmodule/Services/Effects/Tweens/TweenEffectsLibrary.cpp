/*
 * Builds scale tweens on a transform: a bounce that ends at the present scale and a pulse that
 * does not end by itself.
 */
#include "Code/VantrelCodeSubmodule/Services/Effects/Tweens/TweenEffectsLibrary.hpp"

#include "engine/tween/TransformTweens.hpp"

namespace Code::VantrelCodeSubmodule::Services::Effects::Tweens {

namespace tw = engine::tween;

tw::Tween TweenEffectsLibrary::DoSimpleBounce(engine::Transform& transform, float duration, float target,
                                              tw::Ease ease) {
    return DoSimpleBounce(transform, glm::vec3(target), ease, duration);
}

tw::Tween TweenEffectsLibrary::DoSimpleBounce(engine::Transform& transform, glm::vec3 target, tw::Ease ease,
                                              float duration) {
    // The end value is the scale at the moment of the call: with scale 1 and target 1.2, the tween
    // starts at 1.2 and settles at 1.
    auto tween = tw::DoScale(transform, transform.LocalScale(), duration);
    tween.From(target);
    tween.SetEase(ease);
    return tween;
}

tw::Tween TweenEffectsLibrary::DoPulse(engine::Transform& transform, float duration, float target, tw::Ease ease) {
    auto tween = tw::DoScale(transform, glm::vec3(target), duration);
    // Yoyo runs every second loop backwards: 1 to 1.2, then 1.2 to 1.
    tween.SetEase(ease).SetLoops(-1, tw::LoopType::Yoyo);
    return tween;
}

}  // namespace Code::VantrelCodeSubmodule::Services::Effects::Tweens
