// Easing curves: the standard equations mapping a tween's linear progress to eased progress.
// Every curve starts at exactly 0 and ends at exactly 1; back and elastic curves overshoot between.
#pragma once

namespace engine::tween {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// Eased progress of `t` in [0, 1] (values outside are clamped). Evaluate(e, 0) == 0 and
/// Evaluate(e, 1) == 1 exactly for every curve.
float Evaluate(Ease ease, float t);

}  // namespace engine::tween
