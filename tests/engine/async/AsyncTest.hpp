// Shared fixture of the async tests: a fresh clock and scheduler per test, fixed 1/60 s frames.
#pragma once

#include <gtest/gtest.h>

#include "engine/async/Scheduler.hpp"
#include "engine/async/Task.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

namespace engine::async::testing {

constexpr float FrameSeconds = 1.0f / 60;

class AsyncTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        Time::Reset();
        Scheduler::Reset();
    }
    // Unwinds what a failed test left waiting. Coroutines in these tests only touch fixture members,
    // which are still alive here.
    void TearDown() override { Scheduler::Reset(); }

    /// One game-loop frame: the clock advances, then the waits are resumed.
    static void RunFrame(float seconds = FrameSeconds) {
        Time::BeginFrame(seconds);
        Scheduler::Tick();
    }

    /// Runs frames until `task` ends; returns how many it took, or -1 when it is still running after
    /// `limit` frames.
    template <typename T>
    static int FramesUntilDone(const Task<T>& task, int limit = 1000, float seconds = FrameSeconds) {
        for (int frames = 0; frames <= limit; ++frames) {
            if (task.IsCompleted()) return frames;
            RunFrame(seconds);
        }
        return -1;
    }
};

/// Counts live copies of itself. Passed by value to a coroutine, its copy lives in the coroutine frame,
/// so the count tells whether frames were freed.
class LiveCounter {
public:
    explicit LiveCounter(int& live) : _live(&live) { ++*_live; }
    LiveCounter(const LiveCounter& other) : _live(other._live) { ++*_live; }
    LiveCounter& operator=(const LiveCounter&) = delete;
    ~LiveCounter() { --*_live; }

private:
    int* _live;
};

}  // namespace engine::async::testing
