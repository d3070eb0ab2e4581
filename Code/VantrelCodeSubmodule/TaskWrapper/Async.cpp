#include "Code/VantrelCodeSubmodule/TaskWrapper/Async.hpp"

#include "Code/VantrelCodeSubmodule/Services/LifeTime/LifeTimeService.hpp"
#include "engine/async/Waits.hpp"
#include "engine/core/Errors.hpp"

namespace Code::VantrelCodeSubmodule::TaskWrapper {
namespace {

using engine::async::CancellationToken;
using engine::async::Task;
using Services::LifeTime::LifeTimeService;

CancellationToken TokenOf(std::optional<int> signature) {
    return signature ? LifeTimeService::GetTokenFor(*signature) : LifeTimeService::GetToken();
}

// A cancelled wait completes normally: the caller cannot tell it from a finished one.
Task<void> EndQuietly(Task<void> wait) {
    try {
        co_await wait;
    } catch (const engine::OperationCancelledError&) {
    }
}

// Runs the token look-up inside the task, so a missing lifetime service ends the task with its error.
template <class StartWait>
Task<void> Wrap(std::optional<int> signature, StartWait startWait) {
    CancellationToken token = TokenOf(signature);
    co_await EndQuietly(startWait(token));
}

}  // namespace

Task<void> Async::DelayFrame(int framesToWait, std::optional<int> signature) {
    return Wrap(signature,
                [framesToWait](CancellationToken token) { return engine::async::DelayFrame(framesToWait, token); });
}

Task<void> Async::NextFrame(std::optional<int> signature) {
    return Wrap(signature, [](CancellationToken token) { return engine::async::NextFrame(token); });
}

Task<void> Async::Delay(int milliseconds, std::optional<int> signature, bool ignoreTimeScale) {
    return Wrap(signature, [milliseconds, ignoreTimeScale](CancellationToken token) {
        return engine::async::Delay(milliseconds, ignoreTimeScale, token);
    });
}

}  // namespace Code::VantrelCodeSubmodule::TaskWrapper
