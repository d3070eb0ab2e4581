// Coroutine tasks. A Task starts eagerly: its body runs inside the call until the first wait that really
// suspends. The outcome lives in shared state, so a Task handle may be copied or dropped while its
// coroutine runs: the pending wait keeps the coroutine frame alive and the frame frees itself when the
// body ends, before anything awaiting the task resumes. Main thread only.
#pragma once

#include <cassert>
#include <coroutine>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/async/TaskState.hpp"

namespace engine::async {

template <typename T>
class Task;
template <typename T>
class TaskCompletionSource;

namespace detail {

template <typename T>
class TaskPromiseBase {
public:
    Task<T> get_return_object() { return Task<T>(_state); }
    std::suspend_never initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <typename Promise>
        void await_suspend(std::coroutine_handle<Promise> coroutine) const noexcept {
            // The frame is freed before the awaiting coroutines run, so none of them can outlive it
            // or find it half torn down.
            auto state = coroutine.promise()._state;
            coroutine.destroy();
            state->Complete();
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { _state->SetError(std::current_exception()); }

protected:
    std::shared_ptr<TaskState<T>> _state = std::make_shared<TaskState<T>>();
};

template <typename T>
class TaskPromise : public TaskPromiseBase<T> {
public:
    void return_value(T value) { this->_state->SetValue(std::move(value)); }
};

template <>
class TaskPromise<void> : public TaskPromiseBase<void> {
public:
    void return_void() {}
};

template <typename T>
class TaskAwaiter {
public:
    explicit TaskAwaiter(std::shared_ptr<TaskState<T>> state) : _state(std::move(state)) {}
    bool await_ready() const noexcept { return _state->IsCompleted(); }
    void await_suspend(std::coroutine_handle<> coroutine) const {
        // mutable: older C++ libraries have no const resume().
        _state->OnCompleted([coroutine]() mutable { coroutine.resume(); });
    }
    T await_resume() const { return _state->Result(); }

private:
    std::shared_ptr<TaskState<T>> _state;
};

}  // namespace detail

/// An asynchronous operation with a result of type T (copyable), or none for Task<void>. Copies share
/// one operation. `co_await task` resumes once the task ends (at once when it has) and gives a copy of
/// its result or rethrows its error.
template <typename T = void>
class Task {
public:
    using promise_type = detail::TaskPromise<T>;

    /// An empty handle, to be assigned later; everything but IsValid asserts on it.
    Task() = default;

    bool IsValid() const { return static_cast<bool>(_state); }
    /// Ended in any way: with a result, an error or a cancellation.
    bool IsCompleted() const { return State().IsCompleted(); }
    /// Ended with an error other than OperationCancelledError.
    bool IsFaulted() const { return State().IsFaulted(); }
    /// Ended with OperationCancelledError.
    bool IsCancelled() const { return State().IsCancelled(); }
    /// The error of a faulted or cancelled task; empty otherwise.
    std::exception_ptr Error() const { return State().Error(); }

    /// The result of a completed task; throws its error when it failed. Asserts when it has not ended.
    /// The returned reference lives as long as the task's handles.
    decltype(auto) Result() const requires(!std::is_void_v<T>) { return State().Result(); }

    /// Lets the task run unobserved. When it ends with a fault, the line
    /// "Forgotten task failed: <message>" goes to the error log (message: what() of a std::exception,
    /// else "unknown error"); a cancellation writes nothing.
    void Forget() const { StateHandle()->LogFaultWhenDone(); }

    detail::TaskAwaiter<T> operator co_await() const { return detail::TaskAwaiter<T>(StateHandle()); }

private:
    friend class detail::TaskPromiseBase<T>;
    friend class TaskCompletionSource<T>;
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : _state(std::move(state)) {}

    const std::shared_ptr<detail::TaskState<T>>& StateHandle() const {
        assert(_state && "an empty Task was used");
        return _state;
    }
    detail::TaskState<T>& State() const { return *StateHandle(); }

    std::shared_ptr<detail::TaskState<T>> _state;
};

/// Same as task.Forget().
template <typename T>
void Forget(const Task<T>& task) {
    task.Forget();
}

}  // namespace engine::async
