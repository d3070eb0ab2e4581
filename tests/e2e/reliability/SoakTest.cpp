// A long rough session, short enough for every test run (the 200,000-frame run is bench/soak.cpp).
#include <gtest/gtest.h>

#include "support/TestGame.hpp"
#include "tests/e2e/reliability/SoakRun.hpp"

namespace {

using barrage::soak::RunSoak;
using barrage::soak::SoakOptions;
using barrage::soak::SoakReport;

constexpr int SoakFrames = 20000;
// Memory may still move by allocator rounding once every level has been played; anything kept per
// level or per restart (hundreds of each here) passes this within the frames run.
constexpr std::int64_t GrowthAllowance = 1 << 20;

std::string Errors(const SoakReport& report) {
    std::string text;
    for (const auto& line : report.firstErrors) text += "\n  " + line;
    return text;
}

class SoakTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        data = new barrage::testing::TempFolder("soak");
        report = new SoakReport(RunSoak(SoakOptions{barrage::testing::ShippedAssets(), data->Path(), SoakFrames, 7}));
    }
    static void TearDownTestSuite() {
        delete report;
        delete data;
    }
    static barrage::testing::TempFolder* data;
    static SoakReport* report;
};

barrage::testing::TempFolder* SoakTest::data = nullptr;
SoakReport* SoakTest::report = nullptr;

TEST_F(SoakTest, PlaysEveryLevelWithRestartsAndClicksAndLogsNoError) {
    EXPECT_EQ(report->errorLines, 0) << Errors(*report);
    ASSERT_GT(report->firstLoopEndFrame, 0) << "the run never got through all " << report->levelScenes << " levels";
    EXPECT_GT(report->gameFinishedWon, report->levelScenes);
    EXPECT_GT(report->gameFinishedLost, 0) << "no restart happened";
    EXPECT_GT(report->rPresses, 0);
    EXPECT_GT(report->restartClicks, 0);
    EXPECT_GT(report->clicks, report->gameFinishedWon);
    RecordProperty("first_loop_end_frame", report->firstLoopEndFrame);
    RecordProperty("levels_started", report->gameStarted);
    RecordProperty("levels_won", report->gameFinishedWon);
    RecordProperty("restarts", report->gameFinishedLost);
    RecordProperty("r_presses", report->rPresses);
    RecordProperty("clicks", report->clicks);
}

TEST_F(SoakTest, MemoryStaysFlatAfterTheFirstLevelLoop) {
    ASSERT_GT(report->firstLoopEndFrame, 0);
    ASSERT_GT(report->heldAfterFirstLoop, 0);
    EXPECT_LE(report->heldPeakAfterFirstLoop - report->heldAfterFirstLoop, GrowthAllowance)
        << barrage::soak::MeasureName() << " after the first loop (frame " << report->firstLoopEndFrame
        << "): " << report->heldAfterFirstLoop << ", peak " << report->heldPeakAfterFirstLoop << ", at the end "
        << report->heldAtEnd;
    RecordProperty("measured", barrage::soak::MeasureName());
    RecordProperty("held_after_first_loop", std::to_string(report->heldAfterFirstLoop));
    RecordProperty("held_peak_after_first_loop", std::to_string(report->heldPeakAfterFirstLoop));
    RecordProperty("resident_after_first_loop", std::to_string(report->residentAfterFirstLoop));
    RecordProperty("resident_at_end", std::to_string(report->residentAtEnd));
}

// A new player's progress counts one level played at the first start and one more with each next
// level, each of which the analytics record as a GameStarted call.
TEST_F(SoakTest, StoredProgressAgreesWithTheAnalyticsRecord) {
    ASSERT_GT(report->gameStarted, 1);
    EXPECT_EQ(report->storedTotalLevelsPlayed - 1, report->gameStarted - 1);
    EXPECT_EQ(report->lastStartedLevelNumber, report->storedTotalLevelsPlayed);
    EXPECT_EQ(report->storedLastStartedLevel, report->storedLevelIndex);
    EXPECT_EQ(report->storedIndexScene, report->activeSceneAtEnd);
}

}  // namespace
