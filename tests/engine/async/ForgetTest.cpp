/*
 * Checks that a forgotten task reports its fault in the log and stays silent when it succeeds or
 * is cancelled. Each row starts a task, forgets it, drops the handle, cancels the source and runs
 * a few frames, then compares the error lines captured. Faults are raised both before and after
 * the call to Forget, since the two reach the log at different moments.
 */
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/Cancellation.hpp"
#include "engine/async/TaskCompletionSource.hpp"
#include "engine/async/Waits.hpp"
#include "engine/core/Errors.hpp"
#include "tests/engine/async/AsyncTest.hpp"

namespace engine::async::testing {
namespace {

// Suspends first, so the fault comes when the task has already been forgotten.
Task<void> FailAfterFrame() {
    co_await NextFrame();
    throw DataError("wreck model missing");
}

Task<void> FailAtOnce() {
    throw std::runtime_error("bad settings");
    // Not reached, but it makes the function a coroutine. Without it the exception would leave the
    // call itself instead of being stored in the task.
    co_return;
}

Task<void> ThrowNonStandardAfterFrame() {
    co_await NextFrame();
    // An int carries no message, so the log line falls back to "unknown error".
    throw 42;
}

struct ForgetCase {
    const char* name;
    std::function<Task<void>(CancellationSource&)> start;
    // Empty means that no error line may appear.
    std::vector<std::string> expectedErrors;
};

void PrintTo(const ForgetCase& c, std::ostream* os) {
    *os << c.name;
}

class ForgetTest : public AsyncTest, public ::testing::WithParamInterface<ForgetCase> {};

TEST_P(ForgetTest, LogsFaultsAndNothingElse) {
    const auto& c = GetParam();
    // Both spellings must act alike. The capture is made anew in each round, so lines from the
    // first do not count in the second.
    for (const bool useFreeFunction : {false, true}) {
        SCOPED_TRACE(useFreeFunction ? "Forget(task)" : "task.Forget()");
        LogCapture capture;
        CancellationSource source;
        RunFrame();
        {
            // The handle dies with this block, before the frames run, so the fault must be logged
            // with no handle left here.
            const auto task = c.start(source);
            if (useFreeFunction)
                Forget(task);
            else
                task.Forget();
        }
        // Matters to the Cancelled row alone; the other rows ignore the source.
        source.Cancel();
        // Three frames outlast the longest successful row, DelayFrame(2).
        for (int i = 0; i < 3; ++i) RunFrame();

        std::vector<std::string> errors;
        for (const auto& line : capture.Lines()) {
            if (line.level == LogLevel::Error) errors.push_back(line.text);
        }
        EXPECT_EQ(errors, c.expectedErrors);
        EXPECT_EQ(Scheduler::PendingCount(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Forgotten, ForgetTest,
    ::testing::Values(ForgetCase{"FaultAfterForget",
                                 [](CancellationSource&) { return FailAfterFrame(); },
                                 {"Forgotten task failed: wreck model missing"}},
                      ForgetCase{"FaultBeforeForget",
                                 [](CancellationSource&) { return FailAtOnce(); },
                                 {"Forgotten task failed: bad settings"}},
                      ForgetCase{"NonStandardError",
                                 [](CancellationSource&) { return ThrowNonStandardAfterFrame(); },
                                 {"Forgotten task failed: unknown error"}},
                      ForgetCase{"Cancelled", [](CancellationSource& s) { return Delay(700, true, s.Token()); }, {}},
                      ForgetCase{"CancelledBeforeForget",
                                 [](CancellationSource&) {
                                     // Settled before it is returned, so the task is already
                                     // cancelled when Forget sees it.
                                     TaskCompletionSource<> completion;
                                     completion.SetCancelled();
                                     return completion.GetTask();
                                 },
                                 {}},
                      ForgetCase{"Succeeded", [](CancellationSource&) { return DelayFrame(2); }, {}}),
    [](const ::testing::TestParamInfo<ForgetCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::async::testing
