// The per-frame update step for waits. The game loop calls Scheduler::Tick once per frame, after
// Time::BeginFrame; it resumes, on the main thread, every wait that has become due. Process-wide, main
// thread only.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

namespace engine::async {

class WaitUntil;

namespace detail {

/// One suspended wait. The scheduler keeps it until a tick finds it due, or until it is ended early
/// (cancelled, Reset); then `error`, if set, is thrown into the coroutine as it resumes.
struct PendingWait {
    std::coroutine_handle<> coroutine;
    std::function<bool()> isDue;
    std::exception_ptr error;
    bool ended = false;
};

}  // namespace detail

class Scheduler {
public:
    /// Asks each pending wait, in the order the waits started, whether it is due, and resumes those that
    /// are. Waits started during the tick (by a coroutine it resumed) are first asked at the next tick.
    /// Not reentrant.
    static void Tick();
    /// Waits started and not yet ended.
    static int PendingCount();
    /// For tests and engine shutdown: ends every pending wait, in the order they started, by throwing
    /// OperationCancelledError into its coroutine, so the frames unwind and free themselves. Waits
    /// started while it runs are cancelled at once. Tasks waiting on something other than a scheduler
    /// wait (a TaskCompletionSource) are left alone. Not from inside Tick.
    static void Reset();

private:
    friend class WaitUntil;

    /// Whether Reset is running; waits starting now end at once with OperationCancelledError.
    static bool IsResetting();
    /// Queues a suspended wait for the coming ticks.
    static void Add(std::shared_ptr<detail::PendingWait> wait);
    /// Ends a wait and resumes its coroutine here and now, throwing `error` into it when set.
    static void End(detail::PendingWait& wait, std::exception_ptr error);
};

}  // namespace engine::async
