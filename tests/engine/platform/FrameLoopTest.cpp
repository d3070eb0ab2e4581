#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/platform/FrameLoop.hpp"

namespace engine::platform {
namespace {

// The window front end keeps its whole run alive through what the hooks capture: on the desktop the
// loop must run the frames, stop at the first false and let go of the hooks when it returns.
TEST(DesktopFrameLoopTest, RunsFramesUntilOneSaysStopThenReleasesTheHooks) {
    auto run = std::make_shared<std::vector<float>>();
    std::weak_ptr<std::vector<float>> watched = run;
    RunFrameLoop({
        .frame =
            [run](float measured) {
                run->push_back(measured);
                return run->size() < 3;
            },
        .paused = [run] { FAIL() << "nothing pauses a desktop loop"; },
    });
    ASSERT_FALSE(watched.expired()) << "the test still holds its own reference";
    ASSERT_EQ(run->size(), 3u);
    EXPECT_FLOAT_EQ(run->front(), NominalFrameTime) << "the first frame has nothing to measure";
    run.reset();
    EXPECT_TRUE(watched.expired()) << "the loop kept a copy of its hooks";
}

}  // namespace
}  // namespace engine::platform
