/*
 * Checks Evaluate for each easing curve against a table of known values. Each row of Cases names a
 * curve and gives its result at the seven Samples, matched by index, and both parameterised tests
 * run once per row. A last test ties the table to the enum, so that a row's position equals its
 * curve's number.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/tween/Ease.hpp"

namespace engine::tween {
namespace {

constexpr std::array<float, 7> Samples = {0.0f, 0.1f, 0.25f, 0.5f, 0.75f, 0.9f, 1.0f};

struct EaseCase {
    Ease ease;
    const char* name;
    // Results may leave the range 0 to 1: at 0.5 InBack is about -0.088 and OutBack about 1.088.
    // Only the progress is clamped, not the result.
    std::array<float, 7> expected;  // at each of Samples
};

// Worked out from the classic closed forms (begin 0, change 1, duration 1; back overshoot 1.70158,
// elastic amplitude 1 with period 0.3, or 0.45 for in-out).
const EaseCase Cases[] = {
    {Ease::Linear, "Linear", {0.0f, 0.1f, 0.25f, 0.5f, 0.75f, 0.9f, 1.0f}},
    {Ease::InSine, "InSine", {0.0f, 0.012311659f, 0.076120467f, 0.29289322f, 0.61731657f, 0.84356553f, 1.0f}},
    {Ease::OutSine, "OutSine", {0.0f, 0.15643447f, 0.38268343f, 0.70710678f, 0.92387953f, 0.98768834f, 1.0f}},
    {Ease::InOutSine, "InOutSine", {0.0f, 0.024471742f, 0.14644661f, 0.5f, 0.85355339f, 0.97552826f, 1.0f}},
    {Ease::InQuad, "InQuad", {0.0f, 0.01f, 0.0625f, 0.25f, 0.5625f, 0.81f, 1.0f}},
    {Ease::OutQuad, "OutQuad", {0.0f, 0.19f, 0.4375f, 0.75f, 0.9375f, 0.99f, 1.0f}},
    {Ease::InOutQuad, "InOutQuad", {0.0f, 0.02f, 0.125f, 0.5f, 0.875f, 0.98f, 1.0f}},
    {Ease::InCubic, "InCubic", {0.0f, 0.001f, 0.015625f, 0.125f, 0.421875f, 0.729f, 1.0f}},
    {Ease::OutCubic, "OutCubic", {0.0f, 0.271f, 0.578125f, 0.875f, 0.984375f, 0.999f, 1.0f}},
    {Ease::InOutCubic, "InOutCubic", {0.0f, 0.004f, 0.0625f, 0.5f, 0.9375f, 0.996f, 1.0f}},
    {Ease::InQuart, "InQuart", {0.0f, 0.0001f, 0.00390625f, 0.0625f, 0.31640625f, 0.6561f, 1.0f}},
    {Ease::OutQuart, "OutQuart", {0.0f, 0.3439f, 0.68359375f, 0.9375f, 0.99609375f, 0.9999f, 1.0f}},
    {Ease::InOutQuart, "InOutQuart", {0.0f, 0.0008f, 0.03125f, 0.5f, 0.96875f, 0.9992f, 1.0f}},
    {Ease::InQuint, "InQuint", {0.0f, 1e-05f, 0.0009765625f, 0.03125f, 0.23730469f, 0.59049f, 1.0f}},
    {Ease::OutQuint, "OutQuint", {0.0f, 0.40951f, 0.76269531f, 0.96875f, 0.99902344f, 0.99999f, 1.0f}},
    {Ease::InOutQuint, "InOutQuint", {0.0f, 0.00016f, 0.015625f, 0.5f, 0.984375f, 0.99984f, 1.0f}},
    {Ease::InExpo, "InExpo", {0.0f, 0.001953125f, 0.0055242717f, 0.03125f, 0.1767767f, 0.5f, 1.0f}},
    {Ease::OutExpo, "OutExpo", {0.0f, 0.5f, 0.8232233f, 0.96875f, 0.99447573f, 0.99804688f, 1.0f}},
    {Ease::InOutExpo, "InOutExpo", {0.0f, 0.001953125f, 0.015625f, 0.5f, 0.984375f, 0.99804688f, 1.0f}},
    {Ease::InCirc, "InCirc", {0.0f, 0.0050125629f, 0.031754163f, 0.1339746f, 0.33856217f, 0.56411011f, 1.0f}},
    {Ease::OutCirc, "OutCirc", {0.0f, 0.43588989f, 0.66143783f, 0.8660254f, 0.96824584f, 0.99498744f, 1.0f}},
    {Ease::InOutCirc, "InOutCirc", {0.0f, 0.010102051f, 0.066987298f, 0.5f, 0.9330127f, 0.98989795f, 1.0f}},
    {Ease::InBack, "InBack", {0.0f, -0.01431422f, -0.064136563f, -0.0876975f, 0.18259031f, 0.59117202f, 1.0f}},
    {Ease::OutBack, "OutBack", {0.0f, 0.40882798f, 0.81740969f, 1.0876975f, 1.0641366f, 1.0143142f, 1.0f}},
    {Ease::InOutBack, "InOutBack", {0.0f, -0.037518552f, -0.099681844f, 0.5f, 1.0996818f, 1.0375186f, 1.0f}},
    {Ease::InElastic, "InElastic", {0.0f, 0.001953125f, -0.0055242717f, -0.015625f, 0.088388348f, -0.25f, 1.0f}},
    {Ease::OutElastic, "OutElastic", {0.0f, 1.25f, 0.91161165f, 1.015625f, 1.0055243f, 0.99804688f, 1.0f}},
    {Ease::InOutElastic, "InOutElastic", {0.0f, 0.0003391566f, 0.011969444f, 0.5f, 0.98803056f, 0.99966084f, 1.0f}},
    {Ease::InBounce, "InBounce", {0.0f, 0.011875f, 0.02734375f, 0.234375f, 0.52734375f, 0.924375f, 1.0f}},
    {Ease::OutBounce, "OutBounce", {0.0f, 0.075625f, 0.47265625f, 0.765625f, 0.97265625f, 0.988125f, 1.0f}},
    {Ease::InOutBounce, "InOutBounce", {0.0f, 0.03f, 0.1171875f, 0.5f, 0.8828125f, 0.97f, 1.0f}},
};

class EaseCurveTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseCurveTest, MatchesTheClosedFormAndHitsBothEndsExactly) {
    const EaseCase& c = GetParam();
    for (std::size_t i = 0; i < Samples.size(); ++i) {
        const float actual = Evaluate(c.ease, Samples[i]);
        // The ends must match exactly, so that a finished tween lands on its target and not just
        // near it. In between, the tolerance allows for float rounding. Comparing with == works
        // here because the samples 0 and 1 are exact floats.
        if (Samples[i] == 0.0f || Samples[i] == 1.0f)
            EXPECT_EQ(actual, c.expected[i]) << "t = " << Samples[i];
        else
            EXPECT_NEAR(actual, c.expected[i], 2e-6f) << "t = " << Samples[i];
    }
}

TEST_P(EaseCurveTest, ClampsProgressOutsideTheUnitRange) {
    // Unclamped, InQuad would give 0.25 at -0.5 and 2.25 at 1.5.
    EXPECT_EQ(Evaluate(GetParam().ease, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(GetParam().ease, 1.5f), 1.0f);
}

// The row's name becomes the test's suffix, so a failure names its curve.
INSTANTIATE_TEST_SUITE_P(EveryCurve, EaseCurveTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<EaseCase>& info) { return std::string(info.param.name); });

TEST(EaseTableTest, CoversEveryCurve) {
    // The table is the only place the curves are checked; a curve added to the enum must join it.
    EXPECT_EQ(std::size(Cases), static_cast<std::size_t>(Ease::InOutBounce) + 1);
    // Position and enum value must agree, so together with the size check a curve listed twice or
    // in the wrong place is caught.
    for (std::size_t i = 0; i < std::size(Cases); ++i) EXPECT_EQ(static_cast<std::size_t>(Cases[i].ease), i);
}

}  // namespace
}  // namespace engine::tween
