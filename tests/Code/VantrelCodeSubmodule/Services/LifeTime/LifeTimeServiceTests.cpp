// Waits that end with their owner: the lifetime service's tokens and the delay helpers that take them,
// frame by frame at 60 frames a second.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Code/VantrelCodeSubmodule/Services/LifeTime/LifeTimeService.hpp"
#include "Code/VantrelCodeSubmodule/TaskWrapper/Async.hpp"
#include "engine/async/Scheduler.hpp"
#include "engine/core/Disposable.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"

namespace {

using Code::VantrelCodeSubmodule::Services::LifeTime::LifeTimeService;
using Code::VantrelCodeSubmodule::TaskWrapper::Async;
using engine::async::Task;

constexpr float Frame = 1.0f / 60.0f;
// 700 ms of 1/60 s frames, counted from the frame after the one a wait starts in.
constexpr int SevenHundredMs = 42;

/// Runs `wait` and records when the code after it runs, as a caller of the helpers would.
Task<void> Caller(Task<void> wait, bool& continued) {
    co_await wait;
    continued = true;
}

/// Waits under `signature`, then waits under it once more, as a caller that retries would.
Task<void> WaitTwice(int signature, bool& continued) {
    // When a cancellation ends the first wait, the code after it runs inside that cancellation, so
    // the second wait begins while signature 4 is still being cancelled.
    co_await Async::Delay(700, signature);
    co_await Async::Delay(700, signature);
    continued = true;
}

// Writes its name to a list shared by several objects, so the list shows both that each was
// disposed and in which order. The list must outlive them.
class Noted final : public engine::IDisposable {
public:
    Noted(std::string name, std::vector<std::string>& disposed) : _name(std::move(name)), _disposed(disposed) {}
    void Dispose() override { _disposed.push_back(_name); }

private:
    std::string _name;
    std::vector<std::string>& _disposed;
};

// Runs without a full game: the tests advance the clock and the scheduler by hand, so frame counts
// are exact.
class LifeTimeTest : public ::testing::Test {
protected:
    engine::SceneManager manager;
    // Refers to a scene made through `manager`, which therefore has to be declared first.
    engine::Scene& scene = manager.CreateScene("Level");

    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        // The clock and the scheduler are static and shared by all tests; a time scale or a
        // pending wait left by one would change the frame counts of the next.
        engine::Time::Reset();
        engine::async::Scheduler::Reset();
    }
    void TearDown() override { engine::async::Scheduler::Reset(); }

    LifeTimeService& MakeService(const std::string& name = "LifeTimeService") {
        return scene.CreateObject(name).AddComponent<LifeTimeService>();
    }
    static void RunFrame(float seconds = Frame) {
        // Time moves before the scheduler runs, so waits are checked against the new frame's time.
        engine::Time::BeginFrame(seconds);
        engine::async::Scheduler::Tick();
    }
    /// Frames until `task` ends, or -1 after `limit`.
    static int FramesUntilDone(const Task<void>& task, int limit = 200) {
        // The task is checked before each frame, so one that has already ended gives 0, and one
        // that ends in the last allowed frame is still seen.
        for (int frames = 0; frames <= limit; ++frames) {
            if (task.IsCompleted()) return frames;
            RunFrame();
        }
        return -1;
    }
    // A wait cut short must look like one that ran out, neither faulted nor cancelled, so that the
    // code awaiting it carries on.
    static void ExpectEndedNormally(const Task<void>& task) {
        EXPECT_TRUE(task.IsCompleted());
        EXPECT_FALSE(task.IsFaulted());
        EXPECT_FALSE(task.IsCancelled());
    }
};

TEST_F(LifeTimeTest, CancellingASignatureEndsItsWaitsAtOnceAndLaterWaitsRunInFull) {
    MakeService();
    bool first = false, second = false;
    Caller(Async::Delay(700, 4), first).Forget();
    Caller(Async::Delay(700, 4), second).Forget();
    for (int i = 0; i < 10; ++i) RunFrame();
    ASSERT_FALSE(first || second);

    // No frame runs between this call and the checks, so both callers have continued by the time
    // it returns.
    LifeTimeService::CancelFor(4);
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);

    const Task<void> third = Async::Delay(700, 4);
    // The full 42 frames show that the new wait did not pick up the cancelled state of signature
    // 4.
    EXPECT_EQ(FramesUntilDone(third), SevenHundredMs);
    ExpectEndedNormally(third);
}

TEST_F(LifeTimeTest, CancellingOneSignatureLeavesTheOthersAndAnUnknownSignatureDoesNothing) {
    MakeService();
    const Task<void> four = Async::Delay(700, 4);
    const Task<void> five = Async::Delay(700, 5);
    // Nothing waits under 9; the call must neither fail nor touch signatures 4 and 5.
    LifeTimeService::CancelFor(9);
    LifeTimeService::CancelFor(5);
    ExpectEndedNormally(five);
    EXPECT_FALSE(four.IsCompleted());
    EXPECT_EQ(FramesUntilDone(four), SevenHundredMs);
}

TEST_F(LifeTimeTest, ADelayInRealTimeRunsOnWhileTheGameIsPaused) {
    MakeService();
    engine::Time::SetTimeScale(0.0f);
    const Task<void> real = Async::Delay(500);
    // The last argument set to false chooses game time, which stands still at scale 0. The wait
    // above runs in real time by default and ends after 500 ms, or 30 frames.
    const Task<void> game = Async::Delay(500, std::nullopt, false);
    EXPECT_EQ(FramesUntilDone(real), 30);
    for (int i = 0; i < 100; ++i) RunFrame();
    EXPECT_FALSE(game.IsCompleted());
}

TEST_F(LifeTimeTest, ADelayInGameTimeFollowsTheTimeScale) {
    MakeService();
    engine::Time::SetTimeScale(0.5f);
    // At half speed 500 ms of game time takes 1000 ms of real time, or 60 frames.
    EXPECT_EQ(FramesUntilDone(Async::Delay(500, std::nullopt, false)), 60);
}

TEST_F(LifeTimeTest, FrameWaitsCountFrames) {
    MakeService();
    EXPECT_EQ(FramesUntilDone(Async::DelayFrame()), 1);
    EXPECT_EQ(FramesUntilDone(Async::NextFrame()), 1);
    EXPECT_EQ(FramesUntilDone(Async::DelayFrame(3)), 3);
    // Giving a signature makes the wait cancellable without changing its length.
    EXPECT_EQ(FramesUntilDone(Async::DelayFrame(2, 8)), 2);
}

TEST_F(LifeTimeTest, DestroyingTheServiceEndsEveryWaitAndDisposesInOrder) {
    LifeTimeService& service = MakeService();
    bool plain = false, signed4 = false, signed5 = false, frames = false;
    // One wait of each kind: without a signature, under two different ones, and counted in frames.
    // All must end with the service, long before their time.
    Caller(Async::Delay(700), plain).Forget();
    Caller(Async::Delay(700, 4), signed4).Forget();
    Caller(Async::Delay(700, 5), signed5).Forget();
    Caller(Async::DelayFrame(100), frames).Forget();
    std::vector<std::string> disposed;
    for (const char* name : {"first", "second", "third"})
        LifeTimeService::AddToOnDestroyDisposeList(std::make_shared<Noted>(name, disposed));
    RunFrame();

    // Capturing starts just before the teardown, so the count covers errors logged while the waits
    // are ended and the objects disposed.
    engine::LogCapture log;
    manager.DestroyImmediate(service.GetObject());
    EXPECT_TRUE(plain);
    EXPECT_TRUE(signed4);
    EXPECT_TRUE(signed5);
    EXPECT_TRUE(frames);
    EXPECT_EQ(disposed, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(log.CountErrors(), 0);
}

// A wait begun again under the signature that is being cancelled shares its fate: the cancellation
// reaches it, whether it comes from CancelFor or from the service's end.
TEST_F(LifeTimeTest, AWaitStartedAgainInsideACancellationEndsWithIt) {
    for (const bool byTeardown : {false, true}) {
        SCOPED_TRACE(byTeardown ? "teardown" : "CancelFor");
        // Each pass makes its own service, because the previous pass has destroyed the one it
        // used.
        LifeTimeService& service = MakeService();
        bool continued = false;
        WaitTwice(4, continued).Forget();
        RunFrame();
        if (byTeardown)
            manager.DestroyImmediate(service.GetObject());
        else
            LifeTimeService::CancelFor(4);
        EXPECT_TRUE(continued);
        // The teardown pass has already destroyed its service; only the CancelFor pass still has
        // one to remove.
        if (!byTeardown) manager.DestroyImmediate(service.GetObject());
    }
}

TEST_F(LifeTimeTest, CancellingASignatureForgetsItsSourceSoLaterWaitsRunInFull) {
    MakeService();
    bool continued = false;
    WaitTwice(4, continued).Forget();
    LifeTimeService::CancelFor(4);
    ASSERT_TRUE(continued);
    // The second wait was begun during the cancellation and ended with it. Had its cancelled
    // source been kept, this third wait would end at once instead of after 42 frames.
    EXPECT_EQ(FramesUntilDone(Async::Delay(700, 4)), SevenHundredMs);
}

TEST_F(LifeTimeTest, AnObjectHandedToADestroyedServiceIsDisposedAtOnce) {
    LifeTimeService& service = MakeService();
    std::vector<std::string> disposed;
    LifeTimeService::AddToOnDestroyDisposeList(std::make_shared<Noted>("before", disposed));
    manager.DestroyImmediate(service.GetObject());
    ASSERT_EQ(disposed, (std::vector<std::string>{"before"}));

    // With no service left there is no later teardown to wait for, so the object is disposed
    // within the call itself.
    LifeTimeService::AddToOnDestroyDisposeList(std::make_shared<Noted>("after", disposed));
    EXPECT_EQ(disposed, (std::vector<std::string>{"before", "after"}));
}

TEST_F(LifeTimeTest, TheMostRecentlyCreatedServiceServesTheWaits) {
    LifeTimeService& older = MakeService("Older");
    LifeTimeService& newer = MakeService("Newer");
    const Task<void> plain = Async::Delay(700);
    const Task<void> signed4 = Async::Delay(700, 4);
    // Destroying the older service must neither end waits that belong to the newer one nor unseat
    // it as the service in use.
    manager.DestroyImmediate(older.GetObject());
    EXPECT_FALSE(plain.IsCompleted());
    EXPECT_FALSE(signed4.IsCompleted());
    manager.DestroyImmediate(newer.GetObject());
    ExpectEndedNormally(plain);
    ExpectEndedNormally(signed4);
}

}  // namespace
