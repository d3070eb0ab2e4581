/*
 * Measures how many frames the frame-count and time waits last. A table of cases runs through one
 * parameterised test that sets the clock, starts the wait before or after the start frame's tick,
 * and counts frames until it is done. Separate tests cover what a single start cannot show: time
 * stopped and restarted, a scale changed midway, and several ticks in one frame.
 */
#include <functional>
#include <ostream>
#include <string>

#include "engine/async/Waits.hpp"
#include "tests/engine/async/AsyncTest.hpp"

namespace engine::async::testing {
namespace {

// The last three members have defaults, so a table row names them only when it departs from normal
// speed, normal frame length or a start after the tick.
struct WaitCase {
    const char* name;
    std::function<Task<void>()> start;
    int expectedFrames;  // frames begun after the start frame, up to the one whose tick ends the wait
    float timeScale = 1.0f;
    float frameSeconds = FrameSeconds;
    bool startBeforeTick = false;  // started in the start frame before its tick rather than after
};

void PrintTo(const WaitCase& c, std::ostream* os) {
    *os << c.name;
}

class WaitTiming : public AsyncTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitTiming, EndsAtTheExpectedFrame) {
    const auto& c = GetParam();
    // Set before the frame begins, so the start frame already runs at the case's scale.
    Time::SetTimeScale(c.timeScale);
    Time::BeginFrame(c.frameSeconds);
    // Exactly one of the two conditional ticks runs, so the start frame is ticked once in either
    // order.
    if (!c.startBeforeTick) Scheduler::Tick();
    const auto task = c.start();
    if (c.startBeforeTick) Scheduler::Tick();

    // The limit of 1000 frames keeps a wait that never ends from hanging the test.
    EXPECT_EQ(FramesUntilDone(task, 1000, c.frameSeconds), c.expectedFrames);
    EXPECT_FALSE(task.IsFaulted());
    EXPECT_EQ(Scheduler::PendingCount(), 0);
}

// The counts fit frames of 1/60 s: 700 ms is 42 of them, or 84 at half speed in game time, while
// real time ignores the scale. A wait ends on the first frame that reaches its length, so 16 ms
// takes one frame and 17 ms takes two. Zero or negative lengths end at the next tick: that is one
// frame later when started after the tick, but frame 0 when started before it. A one-frame delay
// still needs a new frame even then.
INSTANTIATE_TEST_SUITE_P(
    Waits, WaitTiming,
    ::testing::Values(
        WaitCase{"OneFrame", [] { return DelayFrame(1); }, 1}, WaitCase{"TwoFrames", [] { return DelayFrame(2); }, 2},
        WaitCase{"ZeroFrames", [] { return DelayFrame(0); }, 1},
        WaitCase{"NegativeFrames", [] { return DelayFrame(-3); }, 1},
        WaitCase{"NextFrame", [] { return NextFrame(); }, 1},
        WaitCase{"OneFrameStartedBeforeTheTick", [] { return DelayFrame(1); }, 1, 1.0f, FrameSeconds, true},
        WaitCase{"ZeroFramesStartedBeforeTheTick", [] { return DelayFrame(0); }, 0, 1.0f, FrameSeconds, true},
        WaitCase{"FramesIgnoreTimeScale", [] { return DelayFrame(3); }, 3, 0.0f},
        WaitCase{"RealTime700ms", [] { return Delay(700, true); }, 42},
        WaitCase{"GameTime700ms", [] { return Delay(700, false); }, 42},
        WaitCase{"GameTime700msAtHalfSpeed", [] { return Delay(700, false); }, 84, 0.5f},
        WaitCase{"RealTime700msAtHalfSpeed", [] { return Delay(700, true); }, 42, 0.5f},
        WaitCase{"RealTime700msWhileTimeIsStopped", [] { return Delay(700, true); }, 42, 0.0f},
        WaitCase{"RealTime700msStartedBeforeTheTick", [] { return Delay(700, true); }, 42, 1.0f, FrameSeconds, true},
        WaitCase{"JustUnderOneFrame", [] { return Delay(16, true); }, 1},
        WaitCase{"JustOverOneFrame", [] { return Delay(17, true); }, 2},
        // 0.02f is slightly below 0.02, so 50 frames add up to a hair under one second.
        WaitCase{"OneSecondAtFiftyFramesPerSecond", [] { return Delay(1000, true); }, 50, 1.0f, 0.02f},
        WaitCase{"ZeroMilliseconds", [] { return Delay(0, true); }, 1},
        WaitCase{"NegativeGameTimeWhileTimeIsStopped", [] { return Delay(-5, false); }, 1, 0.0f},
        WaitCase{"ZeroMillisecondsStartedBeforeTheTick", [] { return Delay(0, false); }, 0, 1.0f, FrameSeconds, true}),
    [](const ::testing::TestParamInfo<WaitCase>& info) { return std::string(info.param.name); });

class WaitTest : public AsyncTest {};

TEST_F(WaitTest, GameTimeWaitDoesNotAdvanceWhileTimeIsStopped) {
    Time::SetTimeScale(0.0f);
    RunFrame();
    const auto wait = Delay(700, false);
    // -1 means the wait was not done within the 500 frames allowed.
    EXPECT_EQ(FramesUntilDone(wait, 500), -1);

    Time::SetTimeScale(1.0f);
    // The full 42 frames are still needed, so the stopped frames added nothing to the wait.
    EXPECT_EQ(FramesUntilDone(wait), 42);
}

TEST_F(WaitTest, GameTimeWaitFollowsATimeScaleChangedMidway) {
    RunFrame();
    const auto wait = Delay(700, false);
    for (int i = 0; i < 21; ++i) RunFrame();  // 350 ms at full speed
    ASSERT_FALSE(wait.IsCompleted());

    // The 21 full-speed frames still missing take twice as many at half speed, hence 42.
    Time::SetTimeScale(0.5f);
    EXPECT_EQ(FramesUntilDone(wait), 42);  // the other 350 ms at half speed
}

TEST_F(WaitTest, ExtraTicksInOneFrameDoNotCountAsFrames) {
    RunFrame();
    const auto frames = DelayFrame(2);
    // 50 ms is three frames of 1/60 s, one more than the loop below provides.
    const auto time = Delay(50, true);
    for (int frame = 0; frame < 2; ++frame) {
        Time::BeginFrame(FrameSeconds);
        // Six ticks happen in two frames. Only BeginFrame moves the clock, so the two-frame wait
        // ends and the timed one has about 33 of its 50 ms.
        for (int tick = 0; tick < 3; ++tick) Scheduler::Tick();
    }
    EXPECT_TRUE(frames.IsCompleted());
    EXPECT_FALSE(time.IsCompleted()) << "only two frames' time has passed";
    EXPECT_EQ(FramesUntilDone(time), 1);
}

}  // namespace
}  // namespace engine::async::testing
