// End-to-end runs of the headless driver through the level progression: boot, win, lose, relaunch.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "support/BarrageRun.hpp"
#include "support/TestGame.hpp"

namespace barrage::testing {
namespace {

using nlohmann::json;

// Taps to start, moves the ring onto Level01's tank, then fires every 2.5 s: with the default seed the
// tank falls within these shots.
std::string WinLevel01Steps() {
    // Returns the steps without enclosing brackets, so tests can join them with steps before and
    // after; Play adds the brackets.
    std::string steps =
        R"({"frames": 5}, {"release": true}, {"frames": 30, "hold": true, "mouse": [0, 1]}, {"release": true})";
    // Each round holds for 50 frames, releases to fire and waits 100 more, which makes up the 2.5
    // s at 60 frames a second. Every round begins with a comma because it follows an earlier step.
    for (int shot = 0; shot < 4; ++shot)
        steps += R"(, {"frames": 50, "hold": true}, {"release": true}, {"frames": 100})";
    return steps;
}

// Runs the real program on a script of inputs and checks the trace it writes. Each test gets its
// own temporary folder, so no stored progress passes from one test to another.
class ProgressionTest : public ::testing::Test {
protected:
    TempFolder folder{"progression"};
    // Shared by all Play calls of one test, which is what makes a second call act as a relaunch
    // with the progress kept. It is initialised from folder and so must stay declared after it.
    std::filesystem::path data = folder.Path() / "data";

    // Takes the steps as a comma-separated list and returns the trace with one JSON value per
    // frame. The extra arguments go after the standard ones.
    std::vector<json> Play(const std::string& steps, std::vector<std::string> extra = {}) {
        const auto script = folder.Path() / "input.json";
        const auto trace = folder.Path() / "trace.jsonl";
        WriteFile(script, "[" + steps + "]");
        std::vector<std::string> arguments{"--headless",    "--data-dir", data.string(), "--input",
                                           script.string(), "--trace",    trace.string()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        const RunResult run = RunBarrage(arguments);
        // EXPECT is used because ASSERT can't return from a function that has a result. After a
        // failed run the trace is still read, and the caller's own checks follow.
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        return ReadTrace(trace);
    }

    static std::vector<std::string> Logs(const std::vector<json>& trace) { return LogTexts(trace); }
    static bool Contains(const std::vector<std::string>& lines, const std::string& text) {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
    // Returns a pointer into the given trace, or null if the scene was never reached. Keep the
    // trace in a variable for as long as the pointer is used.
    static const json* FirstFrameIn(const std::vector<json>& trace, const std::string& scene) {
        for (const auto& frame : trace)
            if (frame["scene"] == scene) return &frame;
        return nullptr;
    }
    static bool ScreenShown(const json& frame, const std::string& screen) {
        for (const auto& s : frame["screens"])
            if (s == screen) return true;
        return false;
    }
};

TEST_F(ProgressionTest, AFreshInstallBootsWaitsTwoSecondsAndStartsTheFirstLevel) {
    const auto trace = Play(R"({"frames": 130})");
    ASSERT_EQ(trace.size(), 130u);
    EXPECT_EQ(trace[0]["scene"], "Boot");
    EXPECT_EQ(trace[0]["log"][0]["text"], "Vantrel Analytics_ Initialized with ATT status -1.");
    // 2000 ms of game time at 1/60 s: the load starts in the 121st frame and lands at its end.
    const json* first = FirstFrameIn(trace, "Level01");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ((*first)["frame"], 121);
    EXPECT_EQ((*first)["log"][0]["text"], "Vantrel Analytics_LevelStarted_1");
    EXPECT_EQ((*first)["analytics"][0], json({{"call", "GameStarted"}, {"level", "1"}}));
    // Comparing with nullptr tests for a JSON null. Reading a const JSON object with [] requires
    // the key to exist, so the trace has to write it even when nothing is stored.
    EXPECT_EQ((*first)["stored"]["LevelIndexToLoad"], nullptr) << "the first start stores nothing";
}

TEST_F(ProgressionTest, AWonLevelGoesToTheNextStoresAndReportsItAndARelaunchContinuesThere) {
    // The first 121 frames cover the boot, up to the frame in which Level01 arrives. The winning
    // steps can then begin with the level's first frame.
    const auto trace =
        Play(R"({"frames": 121}, )" + WinLevel01Steps() + R"(, {"click": "VictoryScreen"}, {"frames": 5})");
    const json* next = FirstFrameIn(trace, "Level02");
    ASSERT_NE(next, nullptr) << "the level was not won and left";
    const json& last = trace.back();
    // Compares the whole object, so an additional stored key fails too. The index counts from
    // zero: 1 stands for Level02.
    EXPECT_EQ(last["stored"], json({{"LevelIndexToLoad", 1}, {"LastStartedLevel", 1}, {"TotalLevelsPlayed", 2}}));
    const auto logs = Logs(trace);
    const auto complete = std::find(logs.begin(), logs.end(), "Vantrel Analytics_LevelComplete_1");
    const auto started = std::find(logs.begin(), logs.end(), "Vantrel Analytics_LevelStarted_2");
    ASSERT_NE(complete, logs.end());
    // Needed before the order is compared: if the start were missing, its iterator would be the
    // end, and any completion would count as earlier.
    ASSERT_NE(started, logs.end());
    EXPECT_LT(complete, started) << "the completion is reported when the click starts the load";

    // A new launch continues at the stored level, as a restart of it.
    const auto relaunch = Play(R"({"frames": 125})");
    const json* resumed = FirstFrameIn(relaunch, "Level02");
    ASSERT_NE(resumed, nullptr);
    EXPECT_EQ((*resumed)["log"][0]["text"], "Vantrel Analytics_LevelRestart_2");
    EXPECT_EQ(FirstFrameIn(relaunch, "Level01"), nullptr);
}

TEST_F(ProgressionTest, ADoubleClickOnTheVictoryButtonLoadsAndReportsOnce) {
    // The second click follows at once, before any further frames are asked for. The counts must
    // match those of a single click, with two levels played in total.
    const auto trace = Play(R"({"frames": 121}, )" + WinLevel01Steps() +
                            R"(, {"click": "VictoryScreen"}, {"click": "VictoryScreen"}, {"frames": 5})");
    const auto logs = Logs(trace);
    EXPECT_EQ(std::count(logs.begin(), logs.end(), "Vantrel Analytics_LevelComplete_1"), 1);
    EXPECT_EQ(std::count(logs.begin(), logs.end(), "Vantrel Analytics_LevelStarted_2"), 1);
    EXPECT_EQ(trace.back()["stored"]["TotalLevelsPlayed"], 2);
    EXPECT_EQ(trace.back()["scene"], "Level02");
}

TEST_F(ProgressionTest, TheRKeyReloadsTheLevelWhileTheGameScreenIsShown) {
    // The boot is over by frame 121, so the first R falls within Level01. Three frames after each
    // press give the reload time to finish.
    const auto trace = Play(R"({"frames": 130}, {"key": "R"}, {"frames": 3}, {"key": "R"}, {"frames": 3})");
    const auto logs = Logs(trace);
    // The boot's start, then two reloads of the same level: restarts, nothing stored.
    EXPECT_EQ(std::count(logs.begin(), logs.end(), "Vantrel Analytics_LevelStarted_1"), 1);
    EXPECT_EQ(std::count(logs.begin(), logs.end(), "Vantrel Analytics_LevelRestart_1"), 2);
    EXPECT_EQ(trace.back()["stored"]["LevelIndexToLoad"], nullptr);
}

// A copy of the shipped assets whose first level has its tank already at the game-over line.
std::filesystem::path AssetsWithTankAtTheLine(const std::filesystem::path& folder) {
    const auto assets = folder / "assets";
    std::filesystem::copy(ShippedAssets(), assets, std::filesystem::copy_options::recursive);
    const auto level = assets / "Scenes" / "Level01.json";
    json scene = json::parse(std::ifstream(level));
    for (auto& object : scene["objects"])
        if (object["name"] == "Tanks") object["children"][0]["transform"]["position"] = {0.0, 8.0, -17.8};
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // program is started on it.
    std::ofstream(level, std::ios::trunc) << scene.dump(1);
    return assets;
}

TEST_F(ProgressionTest, ALostLevelShowsDefeatReloadsOnItsButtonAndReportsARestart) {
    const auto assets = AssetsWithTankAtTheLine(folder.Path());
    const auto trace =
        Play(R"({"frames": 125}, {"click": "DefeatScreen"}, {"frames": 5})", {"--assets", assets.string()});
    const json* level = FirstFrameIn(trace, "Level01");
    ASSERT_NE(level, nullptr);
    // The level arrives at the end of a frame; its first frame already ends in defeat.
    const json& firstLevelFrame = *(level + 1);
    EXPECT_TRUE(ScreenShown(firstLevelFrame, "DefeatScreen")) << "a tank at the line loses at once";
    const auto logs = Logs(trace);
    EXPECT_TRUE(Contains(logs, "Vantrel Analytics_LevelRestart_1"));
    EXPECT_EQ(trace.back()["stored"]["LevelIndexToLoad"], nullptr) << "a restart stores nothing";
    // The restart is reported to the SDK as a game finished without completion.
    bool finished = false;
    // Searches all frames, since the call may come in any of them. The flag is needed because
    // without such a call the inner checks would never run and the test would pass.
    for (const auto& frame : trace)
        for (const auto& call : frame["analytics"])
            if (call["call"] == "GameFinished") {
                finished = true;
                EXPECT_EQ(call["completed"], false);
                EXPECT_EQ(call["level"], "1");
            }
    EXPECT_TRUE(finished);
}

}  // namespace
}  // namespace barrage::testing
