// The level tool: the committed level scenes and settings are exactly what it writes from the committed
// level table, and a table it cannot build a sound level from is refused with the level and the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "support/BarrageRun.hpp"
#include "support/TestGame.hpp"

namespace barrage::testing {
namespace {

using json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// Runs the Python level tool as a separate process and judges it by its exit code, its standard
// error and the files it leaves in a temporary folder. Generate takes either the committed table
// or an edited copy of it, and the committed files are only read. One test compares the output
// with the shipped assets; the parameterized one breaks a single thing in the table and expects a
// refusal that leaves no output.
const fs::path Tool = fs::path(BARRAGE_SOURCE_DIR) / "tools/levelgen/make_levels.py";
const fs::path Table = fs::path(BARRAGE_SOURCE_DIR) / "tools/levelgen/levels.json";

// Bare file names rather than paths, so that the sets of two different asset folders can be
// compared.
std::set<std::string> SceneFiles(const fs::path& assets) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(assets / "Scenes")) names.insert(entry.path().filename().string());
    return names;
}

class LevelgenTest : public ::testing::Test {
protected:
    // Must stay declared before out, whose initializer calls folder.Path(): members are
    // initialized in declaration order.
    TempFolder folder{"levelgen"};
    const fs::path out = folder.Path() / "assets";

    // Leaves creating out to the tool, so that its absence after a run proves nothing was written.
    RunResult Generate(const fs::path& table = Table) {
        return RunProgram(Tool.string(), {"--out", out.string(), "--table", table.string()});
    }
};

TEST_F(LevelgenTest, WritesTheCommittedAssetsByteForByte) {
    const RunResult run = Generate();
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    // Counts the compared files, since an empty output would pass the loop without one comparison.
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(out)) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), out);
        SCOPED_TRACE(relative.string());
        EXPECT_EQ(ReadBytes(entry.path()), ReadBytes(ShippedAssets() / relative));
        ++files;
    }
    EXPECT_GT(files, 0);
    // No shipped scene is left over from an older table.
    EXPECT_EQ(SceneFiles(out), SceneFiles(ShippedAssets()));
}

// One way to spoil the table: edit changes a parsed copy in place. The name becomes the test's
// suffix, so it must be unique and hold only letters, digits and underscores.
struct BadTable {
    const char* name;
    std::function<void(json&)> edit;
    const char* message;  // expected on standard error
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the struct's
// raw bytes.
void PrintTo(const BadTable& c, std::ostream* out) {
    *out << c.name;
}

class LevelgenRefusesTable : public LevelgenTest, public ::testing::WithParamInterface<BadTable> {};

TEST_P(LevelgenRefusesTable, NamingTheLevelAndTheField) {
    json table = json::parse(std::ifstream(Table));
    GetParam().edit(table);
    const fs::path edited = folder.Path() / "levels.json";
    WriteFile(edited, table.dump(1));
    const RunResult run = Generate(edited);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find(GetParam().message), std::string::npos) << run.errors;
    EXPECT_FALSE(fs::exists(out)) << "nothing is written from a refused table";
}

// Messages give the zero-based index and the scene name, so levels[2] is Level03; SceneUsedTwice
// reads levels[1] (Level01) because the edit has already renamed that scene. Limits quoted here,
// such as 3.5, 36.0 and 24, must follow any change to them.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelgenRefusesTable,
    ::testing::Values(
        BadTable{"BalloonLowEnoughToHitATank",
                 [](json& t) {
                     // The lowest point is the altitude less half the diameter: 3.0 - 4.0 / 2 =
                     // 1.0, under the 3.5 limit.
                     t["levels"][0]["obstacles"] = {{{"x", 0}, {"z", 10}, {"altitude", 3.0}, {"diameter", 4.0}}};
                 },
                 "Level01: Obstacle1 comes down to 1.0 above the ground, below 3.5: tanks drive into it"},
        BadTable{"SceneUsedTwice", [](json& t) { t["levels"][1]["scene"] = "Level01"; },
                 "levels[1] (Level01).scene: 'Level01' is missing, not a plain name or used twice"},
        BadTable{"LevelWithoutName", [](json& t) { t["levels"][2].erase("name"); },
                 "levels[2] (Level03).name: a level needs a name to show on its label"},
        BadTable{"UnknownFormation", [](json& t) { t["levels"][3]["groups"][0]["formation"] = "circle"; },
                 "levels[3] (Level04).groups[0].formation: 'circle' is not one of line, stagger, wedge, column"},
        BadTable{"StopRangeUpsideDown",
                 [](json& t) {
                     t["levels"][0]["groups"][0]["stop"] = {3.0, 2.0};
                 },
                 "levels[0] (Level01).groups[0].stop: min 3.0 is above max 2.0"},
        BadTable{"RingNarrowestAboveWidest",
                 [](json& t) {
                     t["levels"][4]["gun"] = {{"narrowestScale", 13.0}};
                 },
                 "levels[4] (Level05).gun: narrowestScale is above widestScale"},
        BadTable{"TankOutsideTheField", [](json& t) { t["levels"][0]["groups"][0]["x"] = 30; },
                 "levels[0] (Level01).groups: a tank starts outside the field's width"},
        BadTable{"TankOutOfSight", [](json& t) { t["levels"][0]["groups"][0]["front"] = 40; },
                 "levels[0] (Level01).groups: a tank starts beyond z 36.0, past the far edge of the battle view"},
        BadTable{"LoopBeyondTheLastLevel", [](json& t) { t["loopFirstLevelNumber"] = 25; },
                 "loopFirstLevelNumber 25 is not a level number from 1 to 24"},
        BadTable{"UnknownLook", [](json& t) { t["levels"][7]["look"] = "neon"; },
                 "levels[7] (Level08).look: 'neon' is not one of default"}),
    [](const ::testing::TestParamInfo<BadTable>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace barrage::testing
