/*
 * Drives coroutines through the scheduler one frame at a time and checks when a suspended wait
 * resumes, in what order, and what cancellation or a reset does to it. The free coroutines append
 * to a trace they hold by reference, and the tests compare that trace after RunFrame or
 * Scheduler::Reset. Several tasks are dropped at the call, so the trace and
 * Scheduler::PendingCount are what shows how they ended. Everything a coroutine refers to must
 * therefore live until its last resumption.
 */
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/Cancellation.hpp"
#include "engine/async/WaitUntil.hpp"
#include "engine/async/Waits.hpp"
#include "engine/core/Errors.hpp"
#include "tests/engine/async/AsyncTest.hpp"

namespace engine::async::testing {
namespace {

using Trace = std::vector<std::string>;

class SchedulerTest : public AsyncTest {
protected:
    Trace _trace;
    int _liveFrames = 0;
};

// The name and token are taken by value so the coroutine frame owns them across the suspension,
// while the trace is only referenced. Cancellation is caught here, so the task itself completes
// normally either way.
Task<void> WaitFramesThenRecord(int frames, std::string name, Trace& trace, CancellationToken token = {}) {
    try {
        co_await DelayFrame(frames, std::move(token));
        trace.push_back(name + " done");
    } catch (const OperationCancelledError&) {
        trace.push_back(name + " cancelled");
    }
}

// A coroutine copies its parameters into its frame, the unnamed one included, so the count that
// LiveCounter keeps shows whether this frame still exists.
Task<void> TrackedWaitFrames(LiveCounter, int frames, std::string name, Trace& trace) {
    co_await WaitFramesThenRecord(frames, std::move(name), trace);
}

// Its own line is recorded before Cancel, so whatever the cancellation resumes is traced after it.
Task<void> RecordThenCancel(std::string name, Trace& trace, CancellationSource& other) {
    co_await NextFrame();
    trace.push_back(name + " done");
    other.Cancel();
}

// Each turn adds exactly one entry and then waits again, even after a cancellation. The fixed
// three turns let the coroutine end when every wait is cancelled on the spot.
Task<void> KeepWaitingAfterCancellation(Trace& trace) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        try {
            co_await NextFrame();
            trace.push_back("resumed");
        } catch (const OperationCancelledError&) {
            trace.push_back("cancelled");
        }
    }
}

TEST_F(SchedulerTest, WaitsDueInOneTickResumeInTheOrderTheyStarted) {
    RunFrame();
    WaitFramesThenRecord(2, "a", _trace);
    WaitFramesThenRecord(1, "b", _trace);
    WaitFramesThenRecord(2, "c", _trace);
    EXPECT_EQ(Scheduler::PendingCount(), 3);

    // The one-frame wait "b" ends first although it started second. "a" and "c" fall due together
    // one frame later and resume in the order of their calls.
    RunFrame();
    EXPECT_EQ(_trace, (Trace{"b done"}));
    EXPECT_EQ(Scheduler::PendingCount(), 2);
    RunFrame();
    EXPECT_EQ(_trace, (Trace{"b done", "a done", "c done"}));
    EXPECT_EQ(Scheduler::PendingCount(), 0);
}

struct RewaitCase {
    const char* name;
    std::function<Task<void>()> wait;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const RewaitCase& c, std::ostream* os) {
    *os << c.name;
}

class WaitStartedDuringTick : public SchedulerTest, public ::testing::WithParamInterface<RewaitCase> {
protected:
    int _resumes = 0;
};

// The factory is a by-value parameter, so it stays alive in the frame between turns. From the
// second turn on, wait() is called inside the tick that ended the previous wait, which is the
// situation under test.
Task<void> WaitRepeatedly(std::function<Task<void>()> wait, int times, int& resumes) {
    for (int i = 0; i < times; ++i) {
        co_await wait();
        ++resumes;
    }
}

TEST_P(WaitStartedDuringTick, IsNotResumedInTheSameTick) {
    RunFrame();
    const auto task = WaitRepeatedly(GetParam().wait, 3, _resumes);
    // If a wait begun during a tick were served by that same tick, one frame could finish several
    // turns and the count would run ahead of the frame number.
    for (int frame = 1; frame <= 3; ++frame) {
        RunFrame();
        EXPECT_EQ(_resumes, frame);
    }
    EXPECT_TRUE(task.IsCompleted());
}

// The zero-length waits matter most here, because judged by length alone they are due the moment
// they start. The last lambda supplies the test name suffix, so case names must be unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(Waits, WaitStartedDuringTick,
                         ::testing::Values(RewaitCase{"NextFrame", [] { return NextFrame(); }},
                                           RewaitCase{"ZeroFrames", [] { return DelayFrame(0); }},
                                           RewaitCase{"ZeroMilliseconds", [] { return Delay(0, true); }}),
                         [](const ::testing::TestParamInfo<RewaitCase>& info) { return std::string(info.param.name); });

TEST_F(SchedulerTest, WaitCancelledByAnotherWaitInTheSameTickResumesOnlyOnce) {
    CancellationSource second;
    RunFrame();
    // This wait has to start before the second one: it then resumes first in the shared tick and
    // cancels the other while that one is also due.
    RecordThenCancel("first", _trace, second);
    WaitFramesThenRecord(1, "second", _trace, second.Token());

    RunFrame();
    EXPECT_EQ(_trace, (Trace{"first done", "second cancelled"}));
    EXPECT_EQ(Scheduler::PendingCount(), 0);
    // A further frame shows that no leftover entry resumes the cancelled coroutine a second time.
    RunFrame();
    EXPECT_EQ(_trace.size(), 2u);
}

TEST_F(SchedulerTest, WaitCancelledBetweenTicksIsNotAskedAgain) {
    CancellationSource source;
    int asked = 0;
    RunFrame();
    // The state is passed as parameters rather than captured, because captures live in the closure
    // object, which is destroyed at the end of this statement while the coroutine is still
    // suspended.
    auto task = [](int& asked, CancellationToken token) -> Task<void> {
        co_await WaitUntil([&asked] { return ++asked > 100; }, std::move(token));
    }(asked, source.Token());
    RunFrame();
    // The condition has been asked once by now. The next tick must end the wait without asking
    // again, so the count stays at 1.
    source.Cancel();
    RunFrame();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(task.IsCancelled());
}

TEST_F(SchedulerTest, ConditionIsFirstAskedAtTheNextTick) {
    int asked = 0;
    auto task = [](int& asked) -> Task<void> { co_await WaitUntil([&asked] { return ++asked == 2; }); }(asked);
    EXPECT_EQ(asked, 0);
    RunFrame();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(task.IsCompleted());
    RunFrame();
    EXPECT_TRUE(task.IsCompleted());
}

TEST_F(SchedulerTest, ConditionThatThrowsEndsTheWaitWithItsError) {
    auto task = []() -> Task<void> {
        // The explicit bool return type is needed, since a body that only throws would be deduced
        // as returning void.
        co_await WaitUntil([]() -> bool { throw std::runtime_error("condition failed"); });
    }();
    RunFrame();
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(std::rethrow_exception(task.Error()), std::runtime_error);
    EXPECT_EQ(Scheduler::PendingCount(), 0);
}

TEST_F(SchedulerTest, ResetCancelsEveryWaitInStartOrderAndFreesTheFrames) {
    RunFrame();
    // "a" would last five frames and "b" only one, so finding "a" first in the trace shows that
    // Reset goes by start order and not by due time. The Delay between them counts as pending but
    // has no LiveCounter, hence three waits and two live frames.
    TrackedWaitFrames(LiveCounter(_liveFrames), 5, "a", _trace);
    const auto timed = Delay(10000, true);
    TrackedWaitFrames(LiveCounter(_liveFrames), 1, "b", _trace);
    ASSERT_EQ(_liveFrames, 2);
    ASSERT_EQ(Scheduler::PendingCount(), 3);

    Scheduler::Reset();
    EXPECT_EQ(_trace, (Trace{"a cancelled", "b cancelled"}));
    EXPECT_TRUE(timed.IsCancelled());
    EXPECT_EQ(_liveFrames, 0);
    EXPECT_EQ(Scheduler::PendingCount(), 0);

    RunFrame();
    EXPECT_EQ(_trace.size(), 2u);
}

TEST_F(SchedulerTest, WaitsStartedDuringResetAreCancelledAtOnce) {
    const auto task = KeepWaitingAfterCancellation(_trace);
    // The first entry comes from the wait that was pending. The other two waits begin while Reset
    // is running and are cancelled too, so a single call yields all three entries and completes
    // the task without a frame.
    Scheduler::Reset();
    EXPECT_EQ(_trace, (Trace{"cancelled", "cancelled", "cancelled"}));
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(Scheduler::PendingCount(), 0);

    // Once Reset is over, waits work again.
    const auto after = NextFrame();
    EXPECT_EQ(FramesUntilDone(after), 1);
    EXPECT_FALSE(after.IsCancelled());
}

}  // namespace
}  // namespace engine::async::testing
