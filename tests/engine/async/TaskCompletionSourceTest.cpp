/*
 * Completes tasks by hand through a TaskCompletionSource and checks what their awaiters see. Each
 * test starts awaiting coroutines first, then sets a result, an error or a cancellation, or drops
 * the source. The awaiters write the outcome to a trace, which is compared without running a
 * frame, because completion resumes them directly. Source copies share one task, and its handles
 * stay usable after the last source is gone.
 */
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/TaskCompletionSource.hpp"
#include "engine/core/Errors.hpp"
#include "tests/engine/async/AsyncTest.hpp"

namespace engine::async::testing {
namespace {

using Trace = std::vector<std::string>;

class TaskCompletionSourceTest : public AsyncTest {
protected:
    Trace _trace;
    int _liveFrames = 0;
    // Optional, so that an awaiter can destroy the source from inside its own resumption.
    std::optional<TaskCompletionSource<int>> _heldSource;
};

// Handlers are tried in order, so the one for cancellation must precede the general std::exception
// one to keep the two outcomes apart in the trace.
Task<void> AwaitLoad(Task<int> load, Trace& trace) {
    try {
        const int value = co_await load;
        trace.push_back("loaded " + std::to_string(value));
    } catch (const OperationCancelledError&) {
        trace.push_back("cancelled");
    } catch (const std::exception& e) {
        trace.push_back(std::string("failed: ") + e.what());
    }
}

// The LiveCounter sits in the coroutine frame, so its count falls back when the frame is
// destroyed.
Task<void> TrackedAwait(LiveCounter, Task<void> signal, Trace& trace) {
    try {
        co_await signal;
        trace.push_back("signalled");
    } catch (const OperationCancelledError&) {
        trace.push_back("cancelled");
    }
}

// The value is copied into a local before the source is reset, and the load parameter keeps a task
// handle in this frame. Neither depends on the source that disappears here.
Task<void> AwaitThenDropSource(Task<int> load, std::optional<TaskCompletionSource<int>>& source, Trace& trace) {
    const int value = co_await load;
    source.reset();
    trace.push_back("got " + std::to_string(value));
}

TEST_F(TaskCompletionSourceTest, SetResultResumesTheAwaitersInsideTheCall) {
    TaskCompletionSource<int> source;
    AwaitLoad(source.GetTask(), _trace);
    AwaitLoad(source.GetTask(), _trace);
    EXPECT_TRUE(_trace.empty());

    // Both awaiters have run by the time SetResult returns, which is why the trace is complete on
    // the next line.
    EXPECT_TRUE(source.SetResult(12));
    EXPECT_EQ(_trace, (Trace{"loaded 12", "loaded 12"}));
    EXPECT_EQ(source.GetTask().Result(), 12);
}

TEST_F(TaskCompletionSourceTest, OnlyTheFirstCompletionCounts) {
    TaskCompletionSource<int> source;
    AwaitLoad(source.GetTask(), _trace);
    EXPECT_TRUE(source.SetResult(1));
    // A late completion reports false and changes nothing: the awaiter is not resumed again, the
    // value stays 1, and the late exception does not fault the task.
    EXPECT_FALSE(source.SetResult(2));
    EXPECT_FALSE(source.SetException(std::make_exception_ptr(std::runtime_error("late"))));
    EXPECT_FALSE(source.SetCancelled());

    EXPECT_EQ(_trace, (Trace{"loaded 1"}));
    const auto task = source.GetTask();
    EXPECT_FALSE(task.IsFaulted());
    EXPECT_EQ(task.Result(), 1);
}

TEST_F(TaskCompletionSourceTest, SetExceptionFaultsTheTaskAndReachesTheAwaiter) {
    TaskCompletionSource<int> source;
    AwaitLoad(source.GetTask(), _trace);
    EXPECT_TRUE(source.SetException(std::make_exception_ptr(DataError("missing mesh"))));

    EXPECT_EQ(_trace, (Trace{"failed: missing mesh"}));
    const auto task = source.GetTask();
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_FALSE(task.IsCancelled());
    // Asking a faulted task for its result rethrows the stored error with its own type.
    EXPECT_THROW(task.Result(), DataError);
}

TEST_F(TaskCompletionSourceTest, SetCancelledCancelsTheTask) {
    TaskCompletionSource<int> source;
    AwaitLoad(source.GetTask(), _trace);
    EXPECT_TRUE(source.SetCancelled());

    EXPECT_EQ(_trace, (Trace{"cancelled"}));
    const auto task = source.GetTask();
    EXPECT_TRUE(task.IsCancelled());
    // Cancelled and faulted exclude each other, although Result throws in both states.
    EXPECT_FALSE(task.IsFaulted());
    EXPECT_THROW(task.Result(), OperationCancelledError);
}

TEST_F(TaskCompletionSourceTest, VoidSourceCompletesItsAwaiters) {
    TaskCompletionSource<> source;
    TrackedAwait(LiveCounter(_liveFrames), source.GetTask(), _trace);
    EXPECT_TRUE(source.SetResult());
    EXPECT_EQ(_trace, (Trace{"signalled"}));
    EXPECT_EQ(_liveFrames, 0);
}

TEST_F(TaskCompletionSourceTest, DroppingTheLastCopyUncompletedCancelsAndFreesTheAwaiters) {
    std::optional<TaskCompletionSource<>> source(std::in_place);
    auto copy = std::make_optional(*source);
    TrackedAwait(LiveCounter(_liveFrames), source->GetTask(), _trace);

    // One of two copies goes, so the task can still be completed and the awaiter must stay
    // suspended.
    source.reset();
    EXPECT_TRUE(_trace.empty()) << "another copy still holds the task";
    EXPECT_EQ(_liveFrames, 1);

    // The task handle has to be taken now, as there is no source left to ask once the copy is
    // reset.
    const auto task = copy->GetTask();
    copy.reset();
    EXPECT_EQ(_trace, (Trace{"cancelled"}));
    EXPECT_TRUE(task.IsCancelled());
    EXPECT_EQ(_liveFrames, 0);
}

TEST_F(TaskCompletionSourceTest, AwaiterMayDropTheSourceWhileItIsBeingCompleted) {
    _heldSource.emplace();
    AwaitThenDropSource(_heldSource->GetTask(), _heldSource, _trace);
    // Kept aside because _heldSource is empty after the next call.
    const auto task = _heldSource->GetTask();

    // The awaiter empties the optional while SetResult is still running on the object inside it.
    // The call must still return true, and the result must outlive the source.
    EXPECT_TRUE(_heldSource->SetResult(3));
    EXPECT_EQ(_trace, (Trace{"got 3"}));
    EXPECT_FALSE(_heldSource.has_value());
    EXPECT_EQ(task.Result(), 3);
}

}  // namespace
}  // namespace engine::async::testing
