/*
 * Ties a coroutine to the scheduler through one shared wait, ended by a due tick, a cancelled
 * token or Reset.
 */
#include "engine/async/WaitUntil.hpp"

#include <exception>
#include <utility>

#include "engine/core/Errors.hpp"

namespace engine::async {

WaitUntil::WaitUntil(std::function<bool()> isDue, CancellationToken token)
    : _isDue(std::move(isDue)), _token(std::move(token)) {}

bool WaitUntil::await_ready() const {
    // Not suspending makes await_resume throw the cancellation at once.
    return _token.IsCancellationRequested() || Scheduler::IsResetting();
}

void WaitUntil::await_suspend(std::coroutine_handle<> coroutine) {
    _wait = std::make_shared<detail::PendingWait>();
    _wait->coroutine = coroutine;
    _wait->isDue = std::move(_isDue);
    Scheduler::Add(_wait);
    // await_ready has ruled out a cancelled token, so Register stores this callback instead of
    // running it before _registration is assigned.
    _registration = _token.Register([wait = _wait.get()] {
        if (!wait->ended) Scheduler::End(*wait, std::make_exception_ptr(OperationCancelledError()));
    });
}

void WaitUntil::await_resume() const {
    // No wait exists when await_ready skipped the suspension, which only cancellation or a running
    // Reset causes.
    if (!_wait) throw OperationCancelledError();
    if (_wait->error) std::rethrow_exception(_wait->error);
}

}  // namespace engine::async
