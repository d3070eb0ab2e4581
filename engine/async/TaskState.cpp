#include "engine/async/TaskState.hpp"

#include <string>

#include "engine/core/Errors.hpp"
#include "engine/core/Log.hpp"

namespace engine::async::detail {
namespace {

std::string MessageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

bool IsCancellation(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const OperationCancelledError&) {
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

void TaskStateBase::SetError(std::exception_ptr error) {
    assert(error && "a task cannot fail with an empty error");
    _cancelled = IsCancellation(error);
    _error = std::move(error);
}

void TaskStateBase::Complete() {
    assert(!_completed && "a task completes once");
    _completed = true;
    // Taken out first: a continuation that awaits this task again runs at once instead of being queued.
    auto continuations = std::exchange(_continuations, {});
    for (auto& continuation : continuations) continuation();
}

void TaskStateBase::OnCompleted(std::function<void()> continuation) {
    if (_completed)
        continuation();
    else
        _continuations.push_back(std::move(continuation));
}

void TaskStateBase::LogFaultWhenDone() {
    // Continuations run from Complete, while the state is alive, so the raw pointer is enough.
    OnCompleted([this] {
        if (IsFaulted()) Log::Error("Forgotten task failed: " + MessageOf(_error));
    });
}

}  // namespace engine::async::detail
