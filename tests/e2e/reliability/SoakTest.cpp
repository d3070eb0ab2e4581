// A long rough session, short enough for every test run (the 200,000-frame run is bench/soak.cpp).
// One test: CTest runs each test in a process of its own, and the session is the expensive part.
#include <gtest/gtest.h>

#include "support/TestGame.hpp"
#include "tests/e2e/reliability/SoakRun.hpp"

namespace {

using barrage::soak::RunSoak;
using barrage::soak::SoakOptions;
using barrage::soak::SoakReport;

// Enough frames to get through every shipped level more than once, restarts included.
constexpr int SoakFrames = 80000;
// Memory may still move by allocator rounding once every level has been played; a few kilobytes kept
// per restart (hundreds of them here) or per frame would go past it.
constexpr std::int64_t GrowthAllowance = 1 << 20;

std::string Errors(const SoakReport& report) {
    std::string text;
    for (const auto& line : report.firstErrors) text += "\n  " + line;
    return text;
}

TEST(SoakTest, RoughSessionLogsNoErrorKeepsMemoryFlatAndStoresTrueProgress) {
    barrage::testing::TempFolder data("soak");
    const SoakReport report = RunSoak(SoakOptions{barrage::testing::ShippedAssets(), data.Path(), SoakFrames, 7});

    // It played: every level, victories, restarts, R presses and clicks, and logged no error.
    EXPECT_EQ(report.errorLines, 0) << Errors(report);
    ASSERT_GT(report.firstLoopEndFrame, 0) << "the run never got through all " << report.levelScenes << " levels";
    EXPECT_GT(report.gameFinishedWon, report.levelScenes);
    EXPECT_GT(report.gameFinishedLost, 0) << "no restart happened";
    EXPECT_GT(report.rPresses, 0);
    EXPECT_GT(report.restartClicks, 0);
    EXPECT_GT(report.clicks, report.gameFinishedWon);

    // Memory after the first level loop.
    ASSERT_GT(report.heldAfterFirstLoop, 0);
    EXPECT_LE(report.heldPeakAfterFirstLoop - report.heldAfterFirstLoop, GrowthAllowance)
        << barrage::soak::MeasureName() << " after the first loop (frame " << report.firstLoopEndFrame
        << "): " << report.heldAfterFirstLoop << ", peak " << report.heldPeakAfterFirstLoop << ", at the end "
        << report.heldAtEnd;

    // A new player's progress counts one level played at the first start and one more with each next
    // level, each of which the analytics record as a GameStarted call.
    ASSERT_GT(report.gameStarted, 1);
    EXPECT_EQ(report.storedTotalLevelsPlayed - 1, report.gameStarted - 1);
    EXPECT_EQ(report.lastStartedLevelNumber, report.storedTotalLevelsPlayed);
    EXPECT_EQ(report.storedLastStartedLevel, report.storedLevelIndex);
    EXPECT_EQ(report.storedIndexScene, report.activeSceneAtEnd);

    RecordProperty("first_loop_end_frame", report.firstLoopEndFrame);
    RecordProperty("levels_started", report.gameStarted);
    RecordProperty("levels_won", report.gameFinishedWon);
    RecordProperty("restarts", report.gameFinishedLost);
    RecordProperty("r_presses", report.rPresses);
    RecordProperty("clicks", report.clicks);
    RecordProperty("measured", barrage::soak::MeasureName());
    RecordProperty("held_after_first_loop", std::to_string(report.heldAfterFirstLoop));
    RecordProperty("held_peak_after_first_loop", std::to_string(report.heldPeakAfterFirstLoop));
    RecordProperty("resident_after_first_loop", std::to_string(report.residentAfterFirstLoop));
    RecordProperty("resident_at_end", std::to_string(report.residentAtEnd));
}

}  // namespace
