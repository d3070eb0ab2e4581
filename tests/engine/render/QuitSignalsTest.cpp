// Termination signals: a window leaves them to end the process (SDL would queue them as a quit event
// that nothing reads during a long start-up); the frame loop's QuitSignals takes them as a request.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <optional>

#include "engine/core/Errors.hpp"
#include "engine/platform/QuitSignals.hpp"
#include "engine/platform/Window.hpp"

namespace engine::platform {
namespace {

using Handler = void (*)(int);

Handler CurrentHandler(int signal) {
    struct sigaction now {};
    ::sigaction(signal, nullptr, &now);
    return now.sa_handler;
}

TEST(QuitSignals, AnOpenWindowLeavesTerminationSignalsToEndTheProcess) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::optional<Window> window;
    try {
        window.emplace(Window::Create("signals", 64, 64, false));
    } catch (const EngineError& error) {
        GTEST_SKIP() << "No GL context here: " << error.what();
    }
    EXPECT_EQ(CurrentHandler(SIGTERM), SIG_DFL);
    EXPECT_EQ(CurrentHandler(SIGINT), SIG_DFL);
}

TEST(QuitSignals, ASignalWhileInScopeIsARequestAndTheHandlersGoBackAfter) {
    const Handler before = CurrentHandler(SIGTERM);
    {
        const QuitSignals signals;
        EXPECT_FALSE(signals.Received());
        ASSERT_EQ(std::raise(SIGTERM), 0);
        EXPECT_TRUE(signals.Received());
    }
    EXPECT_EQ(CurrentHandler(SIGTERM), before);
    const QuitSignals fresh;
    EXPECT_FALSE(fresh.Received());
    ASSERT_EQ(std::raise(SIGINT), 0);
    EXPECT_TRUE(fresh.Received());
}

}  // namespace
}  // namespace engine::platform
