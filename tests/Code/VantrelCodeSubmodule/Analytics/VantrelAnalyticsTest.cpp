/*
 * Checks that a level report sends one call to the analytics SDK and then writes one log line,
 * that initialization writes a line without calling the SDK, and that recorded calls reach a
 * JSON-lines file once an output folder is set. The SDK's record is shared static state, so the
 * fixture resets it around each test, while the fixture's log capture collects the lines.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Code/VantrelCodeSubmodule/Analytics/VantrelAnalytics.hpp"
#include "engine/analytics/AnalyticsSdk.hpp"
#include "engine/core/Log.hpp"

namespace Code::VantrelCodeSubmodule::Analytics {
namespace {

using engine::analytics::AnalyticsCall;
using engine::analytics::AnalyticsSdk;

class AnalyticsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        AnalyticsSdk::Reset();
        engine::Log::SetConsoleEnabled(false);
    }
    // Calls left in the shared record would break the next test's exact counts, so it is emptied
    // after a test as well as before.
    void TearDown() override { AnalyticsSdk::Reset(); }
    engine::LogCapture log;
};

struct ReportCase {
    void (*report)(int);
    int index;
    AnalyticsCall::Kind kind;
    // Compared for GameFinished rows only; in GameStarted rows the false is just a filler.
    bool completed;
    const char* line;
};

class Reports : public AnalyticsFixture, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(Reports, SendTheSdkCallThenLogTheLine) {
    const auto& c = GetParam();
    // The line is written only after the SDK call: a listener sees the call already recorded.
    bool callRecordedBeforeLine = false;
    // The listener holds a reference to a local variable, so it has to be removed before this test
    // returns.
    const int id = engine::Log::AddListener(
        [&](const engine::LogLine&) { callRecordedBeforeLine = !AnalyticsSdk::Calls().empty(); });
    c.report(c.index);
    engine::Log::RemoveListener(id);

    ASSERT_EQ(AnalyticsSdk::Calls().size(), 1u);
    const AnalyticsCall& call = AnalyticsSdk::Calls()[0];
    EXPECT_EQ(call.kind, c.kind);
    // The level goes out as plain decimal text with its sign kept: index -4 is sent as "-4".
    EXPECT_EQ(call.levelNumber, std::to_string(c.index));
    if (c.kind == AnalyticsCall::Kind::GameFinished) {
        EXPECT_EQ(call.completed, c.completed);
        EXPECT_FLOAT_EQ(call.score, -1.0f);
        EXPECT_TRUE(call.properties.empty());
    }
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, c.line);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Info);
    EXPECT_TRUE(callRecordedBeforeLine);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Reports,
    ::testing::Values(ReportCase{&VantrelAnalytics::LogLevelStart, 1, AnalyticsCall::Kind::GameStarted, false,
                                 "Vantrel Analytics_LevelStarted_1"},
                      ReportCase{&VantrelAnalytics::LogLevelRestart, 3, AnalyticsCall::Kind::GameFinished, false,
                                 "Vantrel Analytics_LevelRestart_3"},
                      ReportCase{&VantrelAnalytics::LogLevelComplete, 12, AnalyticsCall::Kind::GameFinished, true,
                                 "Vantrel Analytics_LevelComplete_12"},
                      ReportCase{&VantrelAnalytics::LogLevelStart, -4, AnalyticsCall::Kind::GameStarted, false,
                                 "Vantrel Analytics_LevelStarted_-4"}));

TEST_F(AnalyticsFixture, InitializeOnlyLogs) {
    VantrelAnalytics::Initialize(-1);
    EXPECT_TRUE(AnalyticsSdk::Calls().empty());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "Vantrel Analytics_ Initialized with ATT status -1.");
}

TEST_F(AnalyticsFixture, CallsAreAppendedAsJsonLines) {
    // The process id keeps test processes running at the same time out of each other's folder.
    // Clearing it first matters because the file is appended to: older lines would be read as the
    // first two.
    const auto folder = std::filesystem::temp_directory_path() / ("analytics-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    AnalyticsSdk::SetOutputFolder(folder);
    VantrelAnalytics::LogLevelStart(2);
    VantrelAnalytics::LogLevelRestart(2);
    std::ifstream in(folder / "analytics.jsonl");
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_EQ(first, R"({"call":"GameStarted","level":"2"})");
    EXPECT_EQ(second, R"({"call":"GameFinished","completed":false,"score":-1.0,"level":"2","properties":{}})");
    // Taking the new calls also marks them as taken: the first take returns both, the second none.
    EXPECT_EQ(AnalyticsSdk::TakeNew().size(), 2u);
    EXPECT_TRUE(AnalyticsSdk::TakeNew().empty());
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Code::VantrelCodeSubmodule::Analytics
