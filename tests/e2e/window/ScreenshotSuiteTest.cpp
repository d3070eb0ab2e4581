// The screenshot suite's script: it finds every moment of a level in order from the automatic player's
// won game and the committed defeat script, and writes a level's pictures and the gallery index. The
// full gallery is rendered by hand (scripts/screenshots), not here. Its window runs load the system's GL
// driver, so it is one of the window suites (the gpu label of tests/CMakeLists.txt).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/BarrageRun.hpp"
#include "support/TestGame.hpp"

namespace barrage::testing {
namespace {

namespace fs = std::filesystem;

const fs::path Script = ShippedAssets().parent_path() / "scripts" / "screenshots";
const char* const Moments[] = {"opening", "aiming", "shell", "explosion", "wreck", "victory", "defeat"};

std::vector<std::string> SuiteArguments(std::vector<std::string> extra) {
    extra.insert(extra.begin(), {"--build", fs::path(BARRAGE_BINARY).parent_path().string()});
    return extra;
}

TEST(ScreenshotSuiteTest, ThePlanFindsEveryMomentInTheOrderTheyHappen) {
    const RunResult run = RunProgram(Script.string(), SuiteArguments({"--plan", "--levels", "Level01,Level03"}));
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const nlohmann::json plan = nlohmann::json::parse(run.output);
    for (const char* level : {"Level01", "Level03"}) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(plan.contains(level)) << run.output;
        const nlohmann::json& moments = plan[level];
        for (const char* moment : Moments) ASSERT_TRUE(moments.contains(moment)) << moment;
        const auto at = [&](const char* moment) { return moments[moment].get<int>(); };
        EXPECT_LT(at("opening"), at("aiming"));
        // The shell is in flight after the aiming, within the second of flight before its hit.
        EXPECT_LT(at("aiming"), at("shell"));
        EXPECT_LT(at("shell"), at("explosion"));
        EXPECT_LE(at("explosion") - at("shell"), 65);
        // The wreck follows its hit after 700 ms (42 frames).
        EXPECT_GT(at("wreck"), at("explosion") + 42 - 5);
        EXPECT_LT(at("explosion"), at("victory"));
        EXPECT_GT(at("defeat"), at("opening"));
    }
}

TEST(ScreenshotSuiteTest, ALevelsPicturesAndTheIndexAreWritten) {
    TempFolder folder{"screenshot-suite"};
    const fs::path out = folder.Path() / "gallery";
    const RunResult run = RunProgram(
        Script.string(), SuiteArguments({"--levels", "Level01", "--sizes", "160x120", "--out", out.string()}));
    if (run.exitCode != 0 && (run.errors.find("No GL context") != std::string::npos ||
                              run.errors.find("SDL has no video") != std::string::npos))
        GTEST_SKIP() << "No GL context here: " << run.errors;
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    std::ifstream index(out / "README.md");
    std::stringstream text;
    text << index.rdbuf();
    for (const char* moment : Moments) {
        const std::string name = std::string("Level01-160x120-") + moment + ".png";
        EXPECT_TRUE(fs::is_regular_file(out / name)) << name;
        EXPECT_GT(fs::file_size(out / name), 200u) << name;
        EXPECT_NE(text.str().find("(" + name + ")"), std::string::npos) << name << " is not in the index";
    }
}

TEST(ScreenshotSuiteTest, AnUnknownLevelFailsWithTheReason) {
    const RunResult run = RunProgram(Script.string(), SuiteArguments({"--plan", "--levels", "NoSuchLevel"}));
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.errors.find("NoSuchLevel"), std::string::npos) << run.errors;
}

}  // namespace
}  // namespace barrage::testing
