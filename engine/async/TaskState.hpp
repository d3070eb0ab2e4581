// The shared state behind a Task: the outcome of one asynchronous operation and the continuations
// waiting for it. Task handles, the producing coroutine (or completion source) and awaiters all share
// it, so any of them may go away first. Main thread only; used through Task and TaskCompletionSource.
#pragma once

#include <cassert>
#include <exception>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace engine::async::detail {

class TaskStateBase {
public:
    /// Ended in any way: with a result, an error or a cancellation.
    bool IsCompleted() const { return _completed; }
    /// Ended with an error other than OperationCancelledError.
    bool IsFaulted() const { return _completed && _error && !_cancelled; }
    /// Ended with OperationCancelledError.
    bool IsCancelled() const { return _completed && _cancelled; }
    const std::exception_ptr& Error() const { return _error; }

    /// Records the error the operation ends with; Complete makes it visible.
    void SetError(std::exception_ptr error);
    /// Ends the operation and runs the continuations in the order they were added. The caller keeps the
    /// state alive for the call: a continuation may drop every other reference.
    void Complete();
    /// Runs `continuation` when the operation ends; at once when it has.
    void OnCompleted(std::function<void()> continuation);
    /// Once the operation ends with a fault, writes "Forgotten task failed: <message>" to the error log.
    void LogFaultWhenDone();

protected:
    void RethrowIfFailed() const {
        assert(_completed && "the result of a task that has not completed was read");
        if (_error) std::rethrow_exception(_error);
    }

private:
    bool _completed = false;
    bool _cancelled = false;
    std::exception_ptr _error;
    std::vector<std::function<void()>> _continuations;
};

template <typename T>
class TaskState : public TaskStateBase {
public:
    void SetValue(T value) { _value.emplace(std::move(value)); }
    /// The result; throws the error the operation ended with.
    const T& Result() const {
        RethrowIfFailed();
        return *_value;
    }

private:
    std::optional<T> _value;
};

template <>
class TaskState<void> : public TaskStateBase {
public:
    /// Throws the error the operation ended with.
    void Result() const { RethrowIfFailed(); }
};

}  // namespace engine::async::detail
