// The delay helpers and the lifetime service's operations before any lifetime service was created. A
// program of its own: the service's instance is process-wide, so no other test may have made one.
#include <gtest/gtest.h>

#include <memory>

#include "Code/VantrelCodeSubmodule/Services/LifeTime/LifeTimeService.hpp"
#include "Code/VantrelCodeSubmodule/TaskWrapper/Async.hpp"
#include "engine/async/Scheduler.hpp"
#include "engine/core/Disposable.hpp"
#include "engine/core/Errors.hpp"

namespace {

using Code::VantrelCodeSubmodule::Services::LifeTime::LifeTimeService;
using Code::VantrelCodeSubmodule::TaskWrapper::Async;

template <class Error>
bool FailedWith(const engine::async::Task<void>& task) {
    if (!task.IsFaulted()) return false;
    try {
        std::rethrow_exception(task.Error());
    } catch (const Error&) {
        return true;
    } catch (...) {
        return false;
    }
}

class NullDisposable final : public engine::IDisposable {
public:
    void Dispose() override {}
};

TEST(NoLifeTimeService, EveryWaitEndsAtOnceWithTheMissingReferenceError) {
    EXPECT_TRUE(FailedWith<engine::MissingReferenceError>(Async::Delay(700)));
    EXPECT_TRUE(FailedWith<engine::MissingReferenceError>(Async::Delay(700, 4)));
    EXPECT_TRUE(FailedWith<engine::MissingReferenceError>(Async::DelayFrame()));
    EXPECT_TRUE(FailedWith<engine::MissingReferenceError>(Async::NextFrame(2)));
    EXPECT_EQ(engine::async::Scheduler::PendingCount(), 0);
}

TEST(NoLifeTimeService, CancellingAndRegisteringFailAtTheCall) {
    EXPECT_THROW(LifeTimeService::CancelFor(4), engine::MissingReferenceError);
    EXPECT_THROW(LifeTimeService::AddToOnDestroyDisposeList(std::make_shared<NullDisposable>()),
                 engine::MissingReferenceError);
}

}  // namespace
