// Whether a release now would fire, from the gun's clocks, as the shot timer would judge it.
#include <gtest/gtest.h>

#include "Code/Game/Feedback/ShotReadiness.hpp"

namespace Code::Game::Feedback {
namespace {

// The two lengths differ so that a share divided by the wrong one shows: 1.0 s left of a 1.5 s
// reload is a third done, while 1.5 s left of a 2.0 s hold is 0.75.
constexpr float Reload = 1.5f;
constexpr float Hold = 2.0f;

// In the timer's braces the first number is the time left to hold and the third the time left to
// reload. The expected value lists the state, the share of the reload done and the share of the
// hold left.
struct Case {
    const char* what;
    Arta::c_Timer timer;
    bool held;
    ShotReadiness expected;
};

// The last row fixes the precedence: when the hold is over and the reload still runs, HoldOver is
// reported.
TEST(ShotReadinessTest, TheClocksTellReloadingArmedAndHoldOver) {
    const Case cases[] = {
        {"battle start: both clocks at zero, not held",
         {0.0f, false, 0.0f, false},
         false,
         {ShotState::HoldOver, 1.0f, 0.0f}},
        {"first hold of the battle", {0.0f, true, 0.0f, true}, true, {ShotState::HoldOver, 1.0f, 0.0f}},
        {"armed after a release, not held", {Hold, false, 0.0f, true}, false, {ShotState::Armed, 1.0f, 1.0f}},
        {"armed, a quarter of the hold used", {1.5f, false, 0.0f, true}, true, {ShotState::Armed, 1.0f, 0.75f}},
        {"hold ran out", {-0.01f, true, 0.0f, true}, true, {ShotState::HoldOver, 1.0f, 0.0f}},
        {"reloading, a third done", {Hold, false, 1.0f, false}, false, {ShotState::Reloading, 1.0f / 3.0f, 1.0f}},
        {"reload clock out: loaded before the next release is judged",
         {Hold, false, -0.01f, false},
         true,
         {ShotState::Armed, 1.0f, 1.0f}},
        {"reloading and held too long: the hold is what the player must undo",
         {0.0f, true, 1.0f, false},
         true,
         {ShotState::HoldOver, 1.0f / 3.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        const ShotReadiness r = ShotReadiness::Read(c.timer, Reload, Hold, c.held);
        EXPECT_EQ(r.state, c.expected.state) << c.what;
        // Clocks that ran to -0.01 must still give shares of exactly 1 or 0. Unclamped, the hold
        // share would be -0.005, far outside this tolerance.
        EXPECT_NEAR(r.reload, c.expected.reload, 1e-5f) << c.what;
        EXPECT_NEAR(r.holdLeft, c.expected.holdLeft, 1e-5f) << c.what;
    }
}

TEST(ShotReadinessTest, SettingsOfNoTimeGiveSharesInRange) {
    // Both lengths are zero, so a plain division would give infinity. The shares settle at 1 and
    // 0, while the state still follows the reload clock, which has 1.0 left.
    const ShotReadiness r = ShotReadiness::Read({1.0f, false, 1.0f, false}, 0.0f, 0.0f, true);
    EXPECT_EQ(r.state, ShotState::Reloading);
    EXPECT_FLOAT_EQ(r.reload, 1.0f);
    EXPECT_FLOAT_EQ(r.holdLeft, 0.0f);
}

}  // namespace
}  // namespace Code::Game::Feedback
