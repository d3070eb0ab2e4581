// A task completed by hand, for operations that are not coroutines (an asset load finished at the
// per-frame update step). Completing it resumes the coroutines awaiting its task synchronously, inside
// the Set call. Main thread only.
#pragma once

#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/async/Task.hpp"
#include "engine/core/Errors.hpp"

namespace engine::async {

/// Copies share one task. When the last copy goes away before the task ended, the task is cancelled,
/// so the coroutines awaiting it unwind instead of waiting forever.
template <typename T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : _producer(std::make_shared<Producer>()) {}

    Task<T> GetTask() const { return Task<T>(_producer->state); }

    /// Each Set returns false, and changes nothing, when the task has already ended.
    template <typename U = T>
    requires(!std::is_void_v<U>) bool SetResult(std::type_identity_t<U> value) const {
        if (_producer->state->IsCompleted()) return false;
        _producer->state->SetValue(std::move(value));
        return Finish();
    }
    bool SetResult() const requires std::is_void_v<T> {
        if (_producer->state->IsCompleted()) return false;
        return Finish();
    }
    bool SetException(std::exception_ptr error) const {
        if (_producer->state->IsCompleted()) return false;
        _producer->state->SetError(std::move(error));
        return Finish();
    }
    /// Ends the task with OperationCancelledError.
    bool SetCancelled() const { return SetException(std::make_exception_ptr(OperationCancelledError())); }

private:
    struct Producer {
        std::shared_ptr<detail::TaskState<T>> state = std::make_shared<detail::TaskState<T>>();

        Producer() = default;
        Producer(const Producer&) = delete;
        Producer& operator=(const Producer&) = delete;
        ~Producer() {
            if (state->IsCompleted()) return;
            state->SetError(std::make_exception_ptr(OperationCancelledError()));
            Finish(state);
        }
    };

    bool Finish() const { return Finish(_producer->state); }
    /// Takes its own reference: an awaiting coroutine may drop this source while it runs.
    static bool Finish(std::shared_ptr<detail::TaskState<T>> state) {
        state->Complete();
        return true;
    }

    std::shared_ptr<Producer> _producer;
};

}  // namespace engine::async
