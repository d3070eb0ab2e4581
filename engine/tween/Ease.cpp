/*
 * Maps a tween's linear progress to eased progress with stateless arithmetic. Evaluate settles
 * progress at or beyond either end itself and hands the rest to Curve, which picks one formula per
 * enumerator. Short formulas stand inline there, while the polynomial, elastic and bounce families
 * go through helpers that expect progress between 0 and 1. The sums run in double and are narrowed
 * to float once, on return.
 */
#include "engine/tween/Ease.hpp"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine::tween {
namespace {

constexpr double Pi = glm::pi<double>();
// With this factor InBack dips to about -0.1, near t = 0.42, before it climbs to 1.
constexpr double BackOvershoot = 1.70158;
// The in-out back curve scales its overshoot so each half overshoots like the single curves.
constexpr double InOutBackOvershoot = BackOvershoot * 1.525;
constexpr double ElasticPeriod = 0.3;
// Measured on u in InOutElastic, which spans -1 to 1, so one swing takes 0.225 of the tween's
// progress.
constexpr double InOutElasticPeriod = 0.45;

// Multiplies step by step, so a negative base keeps its sign for odd exponents, which OutBack
// relies on for its cube. An exponent of 0 gives 1.
double Power(double t, int exponent) {
    double result = 1.0;
    for (int i = 0; i < exponent; ++i) result *= t;
    return result;
}

// The polynomial families differ only in their exponent.
double InPower(double t, int n) {
    return Power(t, n);
}
double OutPower(double t, int n) {
    return 1.0 - Power(1.0 - t, n);
}
double InOutPower(double t, int n) {
    // The factor 2^(n-1) makes both halves meet at 0.5. For n = 2, t = 0.25 gives 2 * 0.0625 =
    // 0.125 and t = 0.75 gives 1 - 0.25 / 2 = 0.875.
    return t < 0.5 ? Power(2.0, n - 1) * Power(t, n) : 1.0 - Power(-2.0 * t + 2.0, n) / 2.0;
}

// With amplitude 1 the phase shift is a quarter period, so the curve meets its ends exactly.
double InElastic(double t) {
    constexpr double w = 2.0 * Pi / ElasticPeriod;
    return -std::pow(2.0, 10.0 * t - 10.0) * std::sin((t - 1.0 - ElasticPeriod / 4.0) * w);
}

double OutElastic(double t) {
    constexpr double w = 2.0 * Pi / ElasticPeriod;
    return std::pow(2.0, -10.0 * t) * std::sin((t - ElasticPeriod / 4.0) * w) + 1.0;
}

double InOutElastic(double t) {
    constexpr double w = 2.0 * Pi / InOutElasticPeriod;
    const double u = 2.0 * t - 1.0;
    // At the midpoint u is 0 and the sine is -1, so both branches below give 0.5 and the curve has
    // no jump there.
    const double wave = std::sin((u - InOutElasticPeriod / 4.0) * w);
    return t < 0.5 ? -0.5 * std::pow(2.0, 10.0 * u) * wave : 0.5 * std::pow(2.0, -10.0 * u) * wave + 1.0;
}

// Four arcs of one parabola, each shifted to its own low point. Since n equals d * d, neighbouring
// arcs meet at 1: at t = 1 / d the first gives 1 and the second 0.25 + 0.75.
double OutBounce(double t) {
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    if (t < 1.0 / d) return n * t * t;
    if (t < 2.0 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

double InBounce(double t) {
    return 1.0 - OutBounce(1.0 - t);
}

double Curve(Ease ease, double t) {
    constexpr double c1 = BackOvershoot;
    constexpr double c2 = InOutBackOvershoot;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0 - std::cos(t * Pi / 2.0);
        case Ease::OutSine:
            return std::sin(t * Pi / 2.0);
        case Ease::InOutSine:
            return -(std::cos(Pi * t) - 1.0) / 2.0;
        case Ease::InQuad:
            return InPower(t, 2);
        case Ease::OutQuad:
            return OutPower(t, 2);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return InPower(t, 3);
        case Ease::OutCubic:
            return OutPower(t, 3);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return InPower(t, 4);
        case Ease::OutQuart:
            return OutPower(t, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InQuint:
            return InPower(t, 5);
        case Ease::OutQuint:
            return OutPower(t, 5);
        case Ease::InOutQuint:
            return InOutPower(t, 5);
        case Ease::InExpo:
            // Gives about 0.00098 rather than 0 at t = 0, so the curve depends on Evaluate to pin
            // its start.
            return std::pow(2.0, 10.0 * t - 10.0);
        case Ease::OutExpo:
            return 1.0 - std::pow(2.0, -10.0 * t);
        case Ease::InOutExpo:
            return t < 0.5 ? std::pow(2.0, 20.0 * t - 10.0) / 2.0 : (2.0 - std::pow(2.0, -20.0 * t + 10.0)) / 2.0;
        case Ease::InCirc:
            return 1.0 - std::sqrt(1.0 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0 - (t - 1.0) * (t - 1.0));
        case Ease::InOutCirc:
            return t < 0.5 ? (1.0 - std::sqrt(1.0 - 4.0 * t * t)) / 2.0
                           : (std::sqrt(1.0 - (-2.0 * t + 2.0) * (-2.0 * t + 2.0)) + 1.0) / 2.0;
        case Ease::InBack:
            return (c1 + 1.0) * t * t * t - c1 * t * t;
        case Ease::OutBack:
            return 1.0 + (c1 + 1.0) * Power(t - 1.0, 3) + c1 * Power(t - 1.0, 2);
        case Ease::InOutBack:
            return t < 0.5 ? (Power(2.0 * t, 2) * ((c2 + 1.0) * 2.0 * t - c2)) / 2.0
                           : (Power(2.0 * t - 2.0, 2) * ((c2 + 1.0) * (2.0 * t - 2.0) + c2) + 2.0) / 2.0;
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return OutElastic(t);
        case Ease::InOutElastic:
            return InOutElastic(t);
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5 ? (1.0 - OutBounce(1.0 - 2.0 * t)) / 2.0 : (1.0 + OutBounce(2.0 * t - 1.0)) / 2.0;
    }
    // Reached only by a value that matches no enumerator, such as one cast from an integer; it
    // eases linearly.
    return t;
}

}  // namespace

// The negated comparison also catches NaN, which ends as 0. Past both checks t lies strictly
// between 0 and 1, which keeps the square roots of the circular curves real.
float Evaluate(Ease ease, float t) {
    // Pinning the ends keeps every tween's first and last frame exact, whatever the curve's rounding.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return static_cast<float>(Curve(ease, t));
}

}  // namespace engine::tween
