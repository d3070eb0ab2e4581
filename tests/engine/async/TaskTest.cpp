/*
 * Checks the life of a coroutine task: running eagerly until its first suspension, handing a value
 * or error to whoever awaits it, and freeing its frame. Small coroutines are chained by passing
 * one task into another, and RunFrame moves them on. A trace records which lines of the bodies
 * ran. LiveCounter parameters show which frames are still alive, including those of tasks nobody
 * kept.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/async/Waits.hpp"
#include "engine/core/Errors.hpp"
#include "tests/engine/async/AsyncTest.hpp"

namespace engine::async::testing {
namespace {

class TaskTest : public AsyncTest {
protected:
    std::vector<std::string> _trace;
    int _liveFrames = 0;
    // Starts at -1, a count that cannot occur, so that a coroutine that never resumed is not
    // mistaken for one that found 0 live frames.
    int _liveWhenResumed = -1;
};

Task<void> TraceAroundFrame(std::vector<std::string>& trace) {
    trace.push_back("before wait");
    co_await NextFrame();
    trace.push_back("after wait");
}

Task<int> Immediately(int value) {
    co_return value;
}

// The unreachable co_return is what makes this function a coroutine. Without it the exception
// would leave the call itself instead of being stored in the returned task.
Task<int> FailImmediately() {
    throw std::runtime_error("bad input");
    co_return 0;
}

Task<int> ValueAfterFrames(int frames, int value) {
    co_await DelayFrame(frames);
    co_return value;
}

Task<int> FailAfterFrame(std::string message) {
    co_await NextFrame();
    throw DataError(message);
}

// "awaiting" is written during the call itself, while the second line appears only if the inner
// task delivers a value. An error skips it and ends this task too.
Task<int> AddOne(Task<int> inner, std::vector<std::string>& trace) {
    trace.push_back("awaiting");
    const int value = co_await inner;
    trace.push_back("resumed with " + std::to_string(value));
    co_return value + 1;
}

// Only DataError is handled, so an error of another type would fault this task instead of reaching
// the trace.
Task<void> CatchFromInner(Task<int> inner, std::vector<std::string>& trace) {
    try {
        co_await inner;
        trace.push_back("no error");
    } catch (const DataError& e) {
        trace.push_back(std::string("caught ") + e.what());
    }
}

Task<void> TrackedWait(LiveCounter, int frames, std::vector<std::string>& trace) {
    co_await DelayFrame(frames);
    trace.push_back("body finished");
}

Task<int> TrackedInner(LiveCounter, int frames) {
    co_await DelayFrame(frames);
    co_return 7;
}

// The counter is copied into the inner call, so the outer and the inner frame are each counted.
Task<void> TrackedOuter(LiveCounter counter, int frames, std::vector<std::string>& trace) {
    const int value = co_await TrackedInner(counter, frames);
    trace.push_back("outer got " + std::to_string(value));
}

// liveFrames is a reference so that it is read at the moment of resumption, not when the coroutine
// was called.
Task<void> RecordLiveFramesAfter(Task<int> inner, const int& liveFrames, int& liveWhenResumed) {
    co_await inner;
    liveWhenResumed = liveFrames;
}

TEST_F(TaskTest, BodyRunsInsideTheCallUpToTheFirstSuspension) {
    auto task = TraceAroundFrame(_trace);
    EXPECT_EQ(_trace, (std::vector<std::string>{"before wait"}));
    EXPECT_FALSE(task.IsCompleted());

    RunFrame();
    EXPECT_EQ(_trace, (std::vector<std::string>{"before wait", "after wait"}));
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.IsFaulted());
    EXPECT_FALSE(task.IsCancelled());
    // A task that ended well holds a null exception pointer.
    EXPECT_FALSE(task.Error());
}

TEST_F(TaskTest, BodyWithoutSuspensionHasCompletedWhenTheCallReturns) {
    const auto task = Immediately(5);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), 5);
}

TEST_F(TaskTest, ErrorBeforeTheFirstSuspensionFaultsTheReturnedTask) {
    const auto task = FailImmediately();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_FALSE(task.IsCancelled());
    EXPECT_TRUE(task.Error());
    EXPECT_THROW(task.Result(), std::runtime_error);
}

TEST_F(TaskTest, AwaitingAPendingTaskResumesWithItsValue) {
    // The inner task ends on the second frame with 41, the outer resumes within that same frame,
    // and 41 + 1 gives 42.
    auto outer = AddOne(ValueAfterFrames(2, 41), _trace);
    EXPECT_EQ(_trace, (std::vector<std::string>{"awaiting"}));

    EXPECT_EQ(FramesUntilDone(outer), 2);
    EXPECT_EQ(_trace, (std::vector<std::string>{"awaiting", "resumed with 41"}));
    EXPECT_EQ(outer.Result(), 42);
}

TEST_F(TaskTest, AwaitingACompletedTaskContinuesWithoutSuspending) {
    // No frame is run in this test, so any suspension on the finished inner task would leave the
    // outer one incomplete.
    const auto outer = AddOne(Immediately(1), _trace);
    ASSERT_TRUE(outer.IsCompleted());
    EXPECT_EQ(outer.Result(), 2);
}

TEST_F(TaskTest, AwaitingAFailedTaskRethrowsItsError) {
    // Handles are kept to both tasks to show that catching the error in the awaiter leaves the
    // awaited task faulted, with its error still there to be rethrown.
    auto failing = FailAfterFrame("level file is truncated");
    auto catcher = CatchFromInner(failing, _trace);

    RunFrame();
    EXPECT_EQ(_trace, (std::vector<std::string>{"caught level file is truncated"}));
    EXPECT_TRUE(catcher.IsCompleted());
    EXPECT_FALSE(catcher.IsFaulted());
    EXPECT_TRUE(failing.IsFaulted());
    EXPECT_THROW(failing.Result(), DataError);
}

TEST_F(TaskTest, ErrorNotCaughtPropagatesUpTheChain) {
    auto outer = AddOne(FailAfterFrame("bad"), _trace);
    RunFrame();
    ASSERT_TRUE(outer.IsFaulted());
    EXPECT_THROW(outer.Result(), DataError);
    // The line after the co_await never ran, so the error passed straight through the awaiting
    // coroutine.
    EXPECT_EQ(_trace, (std::vector<std::string>{"awaiting"}));
}

TEST_F(TaskTest, EveryAwaiterOfOneTaskResumesInTheOrderItStartedAwaiting) {
    // Both awaiters receive copies of one handle, so the operation runs once and each gets 10,
    // making 11 apiece.
    auto shared = ValueAfterFrames(1, 10);
    auto first = AddOne(shared, _trace);
    auto second = AddOne(shared, _trace);

    RunFrame();
    EXPECT_EQ(_trace, (std::vector<std::string>{"awaiting", "awaiting", "resumed with 10", "resumed with 10"}));
    EXPECT_EQ(first.Result(), 11);
    EXPECT_EQ(second.Result(), 11);
}

TEST_F(TaskTest, CopiesShareOneOperation) {
    auto task = ValueAfterFrames(1, 3);
    const auto copy = task;
    RunFrame();
    ASSERT_TRUE(copy.IsCompleted());
    EXPECT_EQ(copy.Result(), 3);
}

TEST_F(TaskTest, DroppedTaskRunsToTheEndAndFreesItsFrame) {
    // The returned task is discarded at once. The wait lasts three frames, so the frame must
    // survive two ticks unowned by the test and go away on the third.
    TrackedWait(LiveCounter(_liveFrames), 3, _trace);
    EXPECT_EQ(_liveFrames, 1) << "the suspended frame holds the only copy";

    RunFrame();
    RunFrame();
    EXPECT_EQ(_liveFrames, 1);
    EXPECT_TRUE(_trace.empty());

    RunFrame();
    EXPECT_EQ(_trace, (std::vector<std::string>{"body finished"}));
    EXPECT_EQ(_liveFrames, 0);
    EXPECT_EQ(Scheduler::PendingCount(), 0);
}

TEST_F(TaskTest, DroppedChainOfTasksFreesEveryFrame) {
    // The outer frame holds the inner task and nobody holds the outer one, so the end of the inner
    // wait has to release both.
    TrackedOuter(LiveCounter(_liveFrames), 2, _trace);
    RunFrame();
    EXPECT_GT(_liveFrames, 0) << "both frames are still waiting";
    EXPECT_TRUE(_trace.empty());

    RunFrame();
    EXPECT_EQ(_trace, (std::vector<std::string>{"outer got 7"}));
    EXPECT_EQ(_liveFrames, 0);
}

TEST_F(TaskTest, FrameIsFreedBeforeTheAwaiterResumes) {
    // An awaiter must never find the finished coroutine's frame, and what it owns, still alive.
    auto probe = RecordLiveFramesAfter(TrackedInner(LiveCounter(_liveFrames), 1), _liveFrames, _liveWhenResumed);
    RunFrame();
    ASSERT_TRUE(probe.IsCompleted());
    EXPECT_EQ(_liveWhenResumed, 0);
}

}  // namespace
}  // namespace engine::async::testing
