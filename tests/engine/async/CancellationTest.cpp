/*
 * Tests cancellation in two halves. The first works on sources, tokens and registrations alone,
 * with callbacks that write to a trace whose order shows what ran and when. The second runs each
 * kind of wait against a token, using the clock and scheduler of AsyncTest, and checks that
 * cancelling resumes the awaiting coroutine inside the Cancel call and not on a later frame.
 * Registrations are kept in named variables throughout, since a destroyed one no longer runs.
 */
#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/Cancellation.hpp"
#include "engine/async/Waits.hpp"
#include "engine/core/Errors.hpp"
#include "tests/engine/async/AsyncTest.hpp"

namespace engine::async::testing {
namespace {

using Trace = std::vector<std::string>;

// The entry is moved into the callback, but the trace is held by reference and must outlive it.
// The fixture's trace does, as sources and registrations are locals of the test body.
std::function<void()> Append(Trace& trace, std::string entry) {
    return [&trace, entry = std::move(entry)] { trace.push_back(entry); };
}

class CancellationTest : public ::testing::Test {
protected:
    Trace _trace;
};

TEST_F(CancellationTest, CancelRunsCallbacksOnceInRegistrationOrder) {
    CancellationSource source;
    const auto token = source.Token();
    auto first = token.Register(Append(_trace, "first"));
    auto second = token.Register(Append(_trace, "second"));
    auto third = token.Register(Append(_trace, "third"));
    EXPECT_FALSE(token.IsCancellationRequested());

    source.Cancel();
    EXPECT_EQ(_trace, (Trace{"first", "second", "third"}));
    EXPECT_TRUE(source.IsCancellationRequested());
    EXPECT_TRUE(token.IsCancellationRequested());

    source.Cancel();
    EXPECT_EQ(_trace.size(), 3u) << "a second Cancel runs nothing";
}

TEST_F(CancellationTest, RegisteringOnACancelledTokenRunsTheCallbackAtOnce) {
    CancellationSource source;
    source.Cancel();
    auto registration = source.Token().Register(Append(_trace, "late"));
    EXPECT_EQ(_trace, (Trace{"late"}));
}

TEST_F(CancellationTest, DisposedOrDestroyedRegistrationsDoNotRun) {
    CancellationSource source;
    const auto token = source.Token();
    auto disposed = token.Register(Append(_trace, "disposed"));
    { auto destroyed = token.Register(Append(_trace, "destroyed")); }
    auto kept = token.Register(Append(_trace, "kept"));
    disposed.Dispose();
    // Disposing twice must have no further effect.
    disposed.Dispose();

    source.Cancel();
    EXPECT_EQ(_trace, (Trace{"kept"}));
}

TEST_F(CancellationTest, MovedRegistrationStaysRegisteredAndAssignmentDropsTheOldOne) {
    CancellationSource source;
    const auto token = source.Token();
    auto moved = token.Register(Append(_trace, "moved"));
    // The registration now belongs to the holder, so disposing the moved-from handle on the next
    // line must not remove the callback.
    CancellationRegistration holder = std::move(moved);
    moved.Dispose();  // the moved-from handle no longer owns anything
    auto replaced = token.Register(Append(_trace, "replaced"));
    // Assigning over a live handle drops the registration it held, so "replaced" is missing from
    // the trace.
    replaced = token.Register(Append(_trace, "replacement"));

    source.Cancel();
    EXPECT_EQ(_trace, (Trace{"moved", "replacement"}));
}

TEST_F(CancellationTest, CallbackDisposingALaterRegistrationStopsItFromRunning) {
    CancellationSource source;
    const auto token = source.Token();
    // Declared ahead of the first callback, which refers to it, but filled only afterwards, so
    // that its registration comes later in the order. Cancel has already begun when it is dropped.
    std::optional<CancellationRegistration> later;
    auto first = token.Register([&] {
        _trace.push_back("first");
        later.reset();
    });
    later = token.Register(Append(_trace, "later"));
    auto last = token.Register(Append(_trace, "last"));

    source.Cancel();
    EXPECT_EQ(_trace, (Trace{"first", "last"}));
}

TEST_F(CancellationTest, CallbackDisposingItsOwnRegistrationDoesNotSkipTheNext) {
    // What every wait does: its callback resumes the coroutine, which drops the registration.
    CancellationSource source;
    std::optional<CancellationRegistration> self;
    // The entry is pushed after the reset, through the callback's own captures, so the callable
    // must stay alive until it returns even though its registration is gone.
    self = source.Token().Register([&] {
        self.reset();
        _trace.push_back("self");
    });
    auto next = source.Token().Register(Append(_trace, "next"));
    source.Cancel();
    EXPECT_EQ(_trace, (Trace{"self", "next"}));
}

TEST_F(CancellationTest, CallbackDestroyingTheSourceDuringCancelIsSafe) {
    // Held in an optional so that a callback can destroy it while Cancel is still running. The
    // second callback must still run, so Cancel cannot depend on the source object after calling
    // out. The registrations also outlive the source here.
    auto source = std::make_optional<CancellationSource>();
    auto first = source->Token().Register([&] { source.reset(); });
    auto second = source->Token().Register(Append(_trace, "second"));
    source->Cancel();
    EXPECT_EQ(_trace, (Trace{"second"}));
}

TEST_F(CancellationTest, ThrowingCallbackDoesNotStopTheOthers) {
    CancellationSource source;
    const auto token = source.Token();
    auto throwing = token.Register([] { throw std::runtime_error("callback failed"); });
    auto after = token.Register(Append(_trace, "after"));

    // The error reaches the caller of Cancel only after the remaining callbacks have run, and the
    // token counts as cancelled all the same.
    EXPECT_THROW(source.Cancel(), std::runtime_error);
    EXPECT_EQ(_trace, (Trace{"after"}));
    EXPECT_TRUE(token.IsCancellationRequested());
}

TEST_F(CancellationTest, NoneTokenNeverCancels) {
    // A default-constructed token has no source. Registering on it is allowed and simply has no
    // effect.
    const CancellationToken none;
    auto registration = none.Register(Append(_trace, "never"));
    EXPECT_FALSE(none.IsCancellationRequested());
    EXPECT_TRUE(_trace.empty());
}

TEST_F(CancellationTest, TokenOfADestroyedSourceStaysUncancelled) {
    // Declared outside the block to outlive its source. Destroying a source is not a cancellation,
    // so the callback does not run.
    CancellationToken token;
    {
        CancellationSource source;
        token = source.Token();
    }
    auto registration = token.Register(Append(_trace, "never"));
    EXPECT_FALSE(token.IsCancellationRequested());
    EXPECT_TRUE(_trace.empty());
}

// Cancelling the waits themselves.

struct CancelCase {
    const char* name;
    std::function<Task<void>(CancellationToken)> start;
};

void PrintTo(const CancelCase& c, std::ostream* os) {
    *os << c.name;
}

class WaitCancellation : public AsyncTest, public ::testing::WithParamInterface<CancelCase> {
protected:
    Trace _trace;
    // Keeps the exception itself, so that a test can check its type after the coroutine has ended.
    std::exception_ptr _caught;
};

// Runs at once up to its first suspension, so callers start it without awaiting the returned task.
// The wait is taken by value and lives in the coroutine frame; the trace and exception are
// references and must outlive the wait, which fixture members do.
Task<void> AwaitAndRecord(Task<void> wait, Trace& trace, std::exception_ptr& caught) {
    try {
        co_await wait;
        trace.push_back("completed");
    } catch (const OperationCancelledError&) {
        caught = std::current_exception();
        trace.push_back("cancelled");
    }
}

TEST_P(WaitCancellation, TokenCancelledBeforeTheStartEndsTheWaitAtOnce) {
    CancellationSource source;
    source.Cancel();
    RunFrame();

    // The task is already complete when start returns, without a frame in between, and nothing was
    // queued in the scheduler.
    const auto wait = GetParam().start(source.Token());
    ASSERT_TRUE(wait.IsCompleted());
    EXPECT_TRUE(wait.IsCancelled());
    EXPECT_FALSE(wait.IsFaulted());
    EXPECT_EQ(Scheduler::PendingCount(), 0);

    AwaitAndRecord(wait, _trace, _caught);
    EXPECT_EQ(_trace, (Trace{"cancelled"}));
}

TEST_P(WaitCancellation, CancelDuringTheWaitResumesTheAwaiterInsideCancel) {
    CancellationSource source;
    RunFrame();
    const auto wait = GetParam().start(source.Token());
    AwaitAndRecord(wait, _trace, _caught);
    ASSERT_TRUE(_trace.empty());
    // The wait itself is the one entry. The coroutine awaiting it hangs on the task and adds none
    // of its own.
    ASSERT_EQ(Scheduler::PendingCount(), 1);

    // Registered after the wait's own callback, so it runs after it, still inside Cancel.
    Trace seenInsideCancel;
    auto witness = source.Token().Register([&] { seenInsideCancel = _trace; });
    source.Cancel();

    EXPECT_EQ(seenInsideCancel, (Trace{"cancelled"}));
    EXPECT_TRUE(wait.IsCancelled());
    EXPECT_EQ(Scheduler::PendingCount(), 0);
    ASSERT_TRUE(_caught);
    EXPECT_THROW(std::rethrow_exception(_caught), OperationCancelledError);

    // Goes well past the five frames of the DelayFrame case, so an entry left in the scheduler
    // would resume the wait and lengthen the trace.
    for (int i = 0; i < 60; ++i) RunFrame();
    EXPECT_EQ(_trace, (Trace{"cancelled"})) << "a cancelled wait is never resumed again";
}

TEST_P(WaitCancellation, SourceDestroyedWithoutCancelLeavesTheWaitRunning) {
    auto source = std::make_optional<CancellationSource>();
    RunFrame();
    const auto wait = GetParam().start(source->Token());
    AwaitAndRecord(wait, _trace, _caught);
    source.reset();

    // More than 0 means the wait really took frames after its source was gone; -1 would mean that
    // it did not end within the limit.
    EXPECT_GT(FramesUntilDone(wait), 0);
    EXPECT_EQ(_trace, (Trace{"completed"}));
}

// The second argument of Delay is what separates the RealTime and GameTime rows. Both must behave
// alike under cancellation.
INSTANTIATE_TEST_SUITE_P(
    Waits, WaitCancellation,
    ::testing::Values(CancelCase{"DelayFrame", [](CancellationToken t) { return DelayFrame(5, std::move(t)); }},
                      CancelCase{"NextFrame", [](CancellationToken t) { return NextFrame(std::move(t)); }},
                      CancelCase{"RealTime", [](CancellationToken t) { return Delay(700, true, std::move(t)); }},
                      CancelCase{"GameTime", [](CancellationToken t) { return Delay(700, false, std::move(t)); }}),
    [](const ::testing::TestParamInfo<CancelCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::async::testing
