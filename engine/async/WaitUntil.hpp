// The awaitable under every scheduler wait: suspends the awaiting coroutine until a condition holds at
// a Scheduler tick, or until its token is cancelled. Main thread only.
#pragma once

#include <coroutine>
#include <functional>
#include <memory>

#include "engine/async/Cancellation.hpp"
#include "engine/async/Scheduler.hpp"

namespace engine::async {

/// `co_await WaitUntil(isDue, token)`. `isDue` is asked once per tick, from the first tick after the
/// wait starts; an error it throws ends the wait with that error. A token cancelled before the wait
/// starts throws OperationCancelledError at once, without suspending; one cancelled while waiting
/// throws it into the coroutine as it resumes inside Cancel.
class WaitUntil {
public:
    explicit WaitUntil(std::function<bool()> isDue, CancellationToken token = {});

    bool await_ready() const;
    void await_suspend(std::coroutine_handle<> coroutine);
    void await_resume() const;

private:
    std::function<bool()> _isDue;
    CancellationToken _token;
    std::shared_ptr<detail::PendingWait> _wait;
    // Declared after _wait: the cancel callback points at it, so it must be unregistered first.
    CancellationRegistration _registration;
};

}  // namespace engine::async
