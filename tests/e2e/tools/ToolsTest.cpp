// End-to-end runs of the barrage binary's tools: the autoplay bot over the shipped levels, recording a
// session and replaying it, and the scene validator.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "support/BarrageRun.hpp"
#include "support/TestGame.hpp"

namespace barrage::testing {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// One minute of game time at 60 frames a second: 60 * 60 = 3600 frames.
constexpr int FramesPerMinute = 60 * 60;

// json::parse throws on a file that is missing or malformed, and GoogleTest reports the exception
// as a failure of the running test.
json ReadJson(const fs::path& file) {
    return json::parse(std::ifstream(file));
}

// The order of this list matters to callers: the autoplay test matches table row i with entry i.
std::vector<std::string> ShippedLevels() {
    return ReadJson(ShippedAssets() / "BuildSettings.json")["fields"]["Scenes"].get<std::vector<std::string>>();
}

// Walks the object tree depth first. An object without an "active" field counts as active, and
// missing "components" or "children" read as empty arrays, which is what ends the recursion at the
// leaves.
int TanksIn(const json& objects) {
    int tanks = 0;
    for (const json& object : objects) {
        if (object.value("active", true))
            for (const json& component : object.value("components", json::array()))
                tanks += component["type"] == "TankSettings";
        tanks += TanksIn(object.value("children", json::array()));
    }
    return tanks;
}

// The fields stand in the order of the table's columns, because ParseTable fills them by position.
struct Row {
    int level;
    std::string scene, result;
    int frames, shots, hits;
    std::string analytics;
};

// Turns the printed table into rows. A wrong header or a line that does not match is recorded as a
// failure, but the other lines are still parsed. The ASSERT macros cannot be used here, since they
// return without a value and this function returns one.
std::vector<Row> ParseTable(const std::string& output) {
    std::istringstream lines(output);
    std::string line;
    std::getline(lines, line);
    EXPECT_TRUE(std::regex_match(line, std::regex("level +scene +result +frames +shots +hits +analytics"))) << line;
    std::vector<Row> rows;
    // The result must be one of three words, and the scene may hold no spaces. The last group
    // takes the rest of the line, so the analytics text may contain spaces.
    const std::regex pattern(R"((\d+) +(\S+) +(won|lost|unfinished) +(\d+) +(\d+) +(\d+) +(.*))");
    while (std::getline(lines, line)) {
        std::smatch m;
        if (!std::regex_match(line, m, pattern)) {
            ADD_FAILURE() << "not a table row: " << line;
            continue;
        }
        rows.push_back({std::stoi(m[1]), m[2], m[3], std::stoi(m[4]), std::stoi(m[5]), std::stoi(m[6]), m[7]});
    }
    return rows;
}

TEST(AutoplayTest, WinsEveryShippedLevelWithinAMinuteOfGameTime) {
    TempFolder folder("autoplay");
    // The data folder lies inside the test's own temporary folder, so no progress from another run
    // can change which levels are played or how.
    const RunResult run = RunBarrage({"--headless", "--autoplay", "--data-dir", (folder.Path() / "data").string()});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::vector<Row> rows = ParseTable(run.output);
    const std::vector<std::string> levels = ShippedLevels();
    // This has to be fatal: the loop below uses the index of a row to read levels, which would run
    // past the end if there were more rows than levels.
    ASSERT_EQ(rows.size(), levels.size()) << run.output;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(levels[i]);
        EXPECT_EQ(row.level, static_cast<int>(i) + 1);
        // The table prints the scene without its folder, so "Level02" stands for the list's
        // "Scenes/Level02".
        EXPECT_EQ("Scenes/" + row.scene, levels[i]);
        EXPECT_EQ(row.result, "won");
        EXPECT_LE(row.frames, FramesPerMinute);
        // Hits must equal the tanks counted in the level's own file, so adding a tank to a level
        // needs no change here. Shots may be higher, since a shot can miss.
        EXPECT_EQ(row.hits, TanksIn(ReadJson(ShippedAssets() / (levels[i] + ".json"))["objects"]));
        EXPECT_GE(row.shots, row.hits);
        EXPECT_EQ(row.analytics, "Vantrel Analytics_LevelStarted_" + std::to_string(i + 1));
    }
}

TEST(AutoplayTest, StopsRightAfterTheLevelsAskedForHaveEnded) {
    TempFolder folder("autoplay-levels");
    const fs::path trace = folder.Path() / "trace.jsonl";
    const RunResult run = RunBarrage({"--headless", "--autoplay", "--levels", "2", "--seed", "9", "--data-dir",
                                      (folder.Path() / "data").string(), "--trace", trace.string()});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::vector<Row> rows = ParseTable(run.output);
    // Fatal because both rows are read by index below.
    ASSERT_EQ(rows.size(), 2u) << run.output;
    EXPECT_EQ(rows[1].scene, "Level02");

    // The last frame is the one whose click on the victory button completed the second level.
    const std::vector<json> frames = ReadTrace(trace);
    // Calling back() on an empty vector is undefined, so an empty trace has to end the test here.
    ASSERT_FALSE(frames.empty());
    std::vector<std::string> lastLog;
    for (const json& line : frames.back()["log"]) lastLog.push_back(line["text"]);
    EXPECT_NE(std::find(lastLog.begin(), lastLog.end(), "Vantrel Analytics_LevelComplete_2"), lastLog.end())
        << frames.back().dump();
    // Its frames are the frames of the levels and of the boot wait before them.
    EXPECT_GT(static_cast<int>(frames.size()), rows[0].frames + rows[1].frames);
}

// Compares two traces frame by frame, every field, and names the first frame that differs.
void ExpectSameTrace(const fs::path& recorded, const fs::path& replayed) {
    // A failed ASSERT leaves only this helper, not the test that called it. The sizes are compared
    // first so that b[i] stays in range, and the check for an empty trace keeps two empty files
    // from passing as equal.
    const std::vector<json> a = ReadTrace(recorded), b = ReadTrace(replayed);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    // Stops at the first difference, because once two games part the frames after it tell little
    // more.
    for (std::size_t i = 0; i < a.size(); ++i)
        ASSERT_EQ(a[i], b[i]) << "frame " << i + 1 << " differs:\n" << a[i].dump() << "\n" << b[i].dump();
}

TEST(RecordReplayTest, AReplayedAutoplaySessionWritesTheSameTrace) {
    TempFolder folder("record-autoplay");
    const fs::path recording = folder.Path() / "session.json";
    const RunResult recorded =
        RunBarrage({"--headless", "--autoplay", "--levels", "2", "--seed", "5", "--record", recording.string(),
                    "--data-dir", (folder.Path() / "first").string(), "--trace", (folder.Path() / "a.jsonl").string()});
    ASSERT_EQ(recorded.exitCode, 0) << recorded.errors;
    ASSERT_EQ(ParseTable(recorded.output).size(), 2u);

    const json script = ReadJson(recording);
    EXPECT_EQ(script["seed"], 5);
    EXPECT_FLOAT_EQ(script["dt"].get<float>(), 1.0f / 60.0f);
    // A step without a "frames" field stands for a single frame. The sum over the steps must equal
    // the number of trace entries, or the recording would have lost or added frames.
    int frames = 0;
    for (const json& step : script["steps"]) frames += step.value("frames", 1);
    EXPECT_EQ(frames, static_cast<int>(ReadTrace(folder.Path() / "a.jsonl").size()));
    // The bound asks for more than four frames a step on average: a session of 400 frames must fit
    // in fewer than 100 steps.
    EXPECT_LT(script["steps"].size(), static_cast<std::size_t>(frames) / 4) << "identical frames share steps";

    // The seed comes from the recording; the progress store starts fresh as it did.
    const RunResult replayed =
        RunBarrage({"--headless", "--input", recording.string(), "--data-dir", (folder.Path() / "second").string(),
                    "--trace", (folder.Path() / "b.jsonl").string()});
    ASSERT_EQ(replayed.exitCode, 0) << replayed.errors;
    ExpectSameTrace(folder.Path() / "a.jsonl", folder.Path() / "b.jsonl");
}

// A bot below full skill still sends only a player's input and never draws from the game's random
// source: replaying its recording (with no bot) gives the same game, frame for frame.
TEST(RecordReplayTest, ALessSkilledBotsSessionReplaysTheSameAndPlaysItsOwnGame) {
    TempFolder folder("record-skill");
    const fs::path recording = folder.Path() / "session.json";
    const RunResult recorded =
        RunBarrage({"--headless", "--autoplay", "--autoplay-skill", "0.4", "--levels", "2", "--seed", "5", "--record",
                    recording.string(), "--data-dir", (folder.Path() / "first").string(), "--trace",
                    (folder.Path() / "a.jsonl").string()});
    ASSERT_EQ(recorded.exitCode, 0) << recorded.errors;
    const std::vector<Row> clumsy = ParseTable(recorded.output);
    // Fatal because both rows are compared by index at the end of the test.
    ASSERT_EQ(clumsy.size(), 2u);

    const RunResult replayed =
        RunBarrage({"--headless", "--input", recording.string(), "--data-dir", (folder.Path() / "second").string(),
                    "--trace", (folder.Path() / "b.jsonl").string()});
    ASSERT_EQ(replayed.exitCode, 0) << replayed.errors;
    ExpectSameTrace(folder.Path() / "a.jsonl", folder.Path() / "b.jsonl");

    // The control run has the same seed and number of levels but no skill option, so a different
    // frame count can be put down to the skill. Without it the test would also pass if the option
    // were accepted and then ignored.
    const RunResult perfect = RunBarrage(
        {"--headless", "--autoplay", "--levels", "2", "--seed", "5", "--data-dir", (folder.Path() / "third").string()});
    ASSERT_EQ(perfect.exitCode, 0) << perfect.errors;
    const std::vector<Row> rows = ParseTable(perfect.output);
    ASSERT_EQ(rows.size(), 2u);
    // A difference in one of the two levels is enough, since one level may happen to take the same
    // number of frames at both skills.
    EXPECT_TRUE(rows[0].frames != clumsy[0].frames || rows[1].frames != clumsy[1].frames)
        << "the skill changes how the levels are played";
}

// One refused command line: the arguments added to the common ones, and a text that the error
// output must contain.
struct BadSkill {
    std::vector<std::string> arguments;
    const char* reason;
};

class AutoplaySkillRefused : public ::testing::TestWithParam<BadSkill> {};

TEST_P(AutoplaySkillRefused, BeforeTheRunWithTheReason) {
    // The case's arguments go last, which the case with a missing value needs: anything after the
    // bare "--autoplay-skill" could be taken as its value. The limit of 10 frames keeps a run
    // short if it is accepted by mistake.
    std::vector<std::string> arguments{"--headless", "--frames", "10"};
    arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    const RunResult run = RunBarrage(arguments);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find(GetParam().reason), std::string::npos) << run.errors;
}

// 1.5 and -0.1 lie beyond the two ends of the range and "half" is no number. "nan" needs its own
// case: number parsers commonly accept it, and it compares false with both bounds, so a check for
// below 0 or above 1 would let it through. The last two cases miss the value and the option it
// belongs to.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutoplaySkillRefused,
    ::testing::Values(
        BadSkill{{"--autoplay", "--autoplay-skill", "1.5"}, "--autoplay-skill needs a number from 0 to 1, got '1.5'"},
        BadSkill{{"--autoplay", "--autoplay-skill", "-0.1"}, "--autoplay-skill needs a number from 0 to 1, got '-0.1'"},
        BadSkill{{"--autoplay", "--autoplay-skill", "half"}, "--autoplay-skill needs a number from 0 to 1, got 'half'"},
        BadSkill{{"--autoplay", "--autoplay-skill", "nan"}, "--autoplay-skill needs a number from 0 to 1, got 'nan'"},
        BadSkill{{"--autoplay", "--autoplay-skill"}, "--autoplay-skill needs a value"},
        BadSkill{{"--autoplay-skill", "0.5"}, "--autoplay-skill goes with --autoplay"}));

// Runs a handwritten script while recording it, then replays the recording. The script mixes steps
// with and without their own "dt", so a recording that kept a single frame time for the whole
// session would give a different trace.
TEST(RecordReplayTest, ARecordedScriptKeepsItsOwnFrameTimes) {
    TempFolder folder("record-script");
    const fs::path script = folder.Path() / "input.json";
    // The script is a bare array of steps, while a recording is an object with its steps under
    // "steps". Both are given to --input.
    WriteFile(script, R"([{"frames": 130}, {"frames": 3, "dt": 0.05}, {"hold": true}, {"release": true},
        {"frames": 20, "hold": true, "mouse": [0.5, 1]}, {"release": true, "dt": 0.03}, {"frames": 40, "hold": true},
        {"release": true}, {"frames": 90}, {"key": "R"}, {"frames": 30}])");
    const fs::path recording = folder.Path() / "session.json";
    ASSERT_EQ(RunBarrage({"--headless", "--input", script.string(), "--record", recording.string(), "--data-dir",
                          (folder.Path() / "first").string(), "--trace", (folder.Path() / "a.jsonl").string()})
                  .exitCode,
              0);
    const json steps = ReadJson(recording)["steps"];
    // The first step is 130 frames at the default time, so the change of "dt" has to open a second
    // step, holding exactly the three frames of 0.05 s.
    EXPECT_FLOAT_EQ(steps[1]["dt"].get<float>(), 0.05f);
    EXPECT_EQ(steps[1]["frames"], 3);

    ASSERT_EQ(RunBarrage({"--headless", "--input", recording.string(), "--data-dir",
                          (folder.Path() / "second").string(), "--trace", (folder.Path() / "b.jsonl").string()})
                  .exitCode,
              0);
    ExpectSameTrace(folder.Path() / "a.jsonl", folder.Path() / "b.jsonl");
}

TEST(RecordReplayTest, AnUnwritableRecordingIsRefusedBeforeTheRun) {
    TempFolder folder("record-refused");
    // The parent folder is never created, so the file cannot be opened for writing.
    const fs::path recording = folder.Path() / "no-such-folder" / "session.json";
    const RunResult run = RunBarrage({"--headless", "--frames", "10", "--record", recording.string(), "--data-dir",
                                      (folder.Path() / "data").string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("cannot write the recording"), std::string::npos) << run.errors;
}

TEST(ValidateCommandTest, TheShippedAssetsAreValid) {
    const RunResult run = RunBarrage({"--validate"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The validator checks one scene more than the build settings list as levels, hence the + 1.
    // The whole output is compared, so an extra line also fails the test.
    EXPECT_EQ(run.output, "all " + std::to_string(ShippedLevels().size() + 1) + " scenes and 2 templates are valid\n");
}

// Works on a copy of the shipped assets, so a test can damage files without touching the originals
// or the other tests. The fonts are left out of the copy, so validation has to work without them.
class ValidateCopyTest : public ::testing::Test {
protected:
    // The folder member is declared further down but is still ready here, since all members are
    // initialised before the constructor's body runs.
    ValidateCopyTest() {
        for (const auto& entry : fs::directory_iterator(ShippedAssets()))
            if (entry.path().filename() != "fonts")
                fs::copy(entry.path(), folder.Path() / entry.path().filename(), fs::copy_options::recursive);
    }
    // Gives the path as the validator prints it, for example "Scenes/Level04" becomes the full
    // path ending in Scenes/Level04.json. The folder is made canonical because a temporary folder
    // may be reached through a symbolic link, and the texts would then differ.
    std::string FileOf(const std::string& key) const {
        return (fs::canonical(folder.Path()) / (key + ".json")).string();
    }
    // Returns each output line as one problem. A wrong exit code is recorded without stopping, so
    // the caller's comparison of the lines still runs and shows what was printed.
    std::vector<std::string> Run(int expectedExit) const {
        const RunResult run = RunBarrage({"--validate", "--assets", folder.Path().string()});
        EXPECT_EQ(run.exitCode, expectedExit) << run.output;
        std::istringstream lines(run.output);
        std::vector<std::string> problems;
        for (std::string line; std::getline(lines, line);) problems.push_back(line);
        return problems;
    }

    TempFolder folder{"validate-command"};
};

TEST_F(ValidateCopyTest, PrintsOneLinePerProblemAndExitsOne) {
    const fs::path level = folder.Path() / "Scenes" / "Level04.json";
    json scene = ReadJson(level);
    // Moving the line's object to layer 0 leaves its collider in place but none on layer 8, which
    // is the problem expected below. Only top-level objects are searched.
    for (json& object : scene["objects"])
        if (object["name"] == "GameOverLine") object["layer"] = 0;
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the validator reads it.
    std::ofstream(level) << scene.dump();
    json shell = ReadJson(folder.Path() / "Templates" / "Shell.json");
    // The child is chosen by its position, so reordering the children in Shell.json would make
    // this remove something else.
    shell["objects"][0]["children"].erase(1);  // the light
    std::ofstream(folder.Path() / "Templates" / "Shell.json") << shell.dump();

    // Comparing whole vectors also fixes the order, scenes before templates, and shows that a
    // template which still loads is reported once and not again for the scenes that use it.
    EXPECT_EQ(Run(1), (std::vector<std::string>{
                          FileOf("Scenes/Level04") + ": (scene): no active collider on layer 8 (the game-over line)",
                          FileOf("Templates/Shell") + ": Shell: the shell has no active Light"}));
}

TEST_F(ValidateCopyTest, ARefusedTemplateIsReportedForItselfAndForEverySceneUsingIt) {
    // The array is opened but never closed, so the file fails as JSON before its contents can be
    // checked.
    WriteFile(folder.Path() / "Templates" / "Shell.json", "{\"format\": 1, \"objects\": [}");
    const std::vector<std::string> problems = Run(1);
    const std::vector<std::string> levels = ShippedLevels();
    // One line for each level and one for the template itself. It is fatal because the loop reads
    // problems by the index of a level.
    ASSERT_EQ(problems.size(), levels.size() + 1);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // rfind with position 0 tests whether the line starts with the text. The object's index
        // after the bracket is left open, as it can differ between levels.
        EXPECT_EQ(problems[i].rfind(FileOf(levels[i]) + ": $.objects[", 0), 0u) << problems[i];
        EXPECT_NE(problems[i].find("the template 'Templates/Shell' cannot be used"), std::string::npos) << problems[i];
    }
    // The template's own line comes after those of the scenes. The byte offset is left out of the
    // comparison.
    EXPECT_EQ(problems.back().rfind(FileOf("Templates/Shell") + ": $: invalid JSON at byte ", 0), 0u)
        << problems.back();
}

}  // namespace
}  // namespace barrage::testing
