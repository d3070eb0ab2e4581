// The name generator's command: the committed name enums are exactly what it writes from the shipped
// settings, it follows edits to those settings, and it refuses a broken layer list with the place named.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/BarrageRun.hpp"
#include "support/TestGame.hpp"

namespace barrage::testing {
namespace {

namespace fs = std::filesystem;

// Runs the built generator as a separate process on private copies of its two input files and
// reads back the headers it writes under a temporary root. SetUp lays out the shipped copies, and
// a test overwrites what it wants changed before it calls Generate. The relative folder is the
// same under the temporary root and the source tree, which lets the first test compare the two.
constexpr const char* GeneratedFolder = "Code/Game/UtilityEnums";

class NamegenTest : public ::testing::Test {
protected:
    TempFolder folder{"namegen"};
    // Not created by SetUp, so the generator has to make the folders it writes into.
    const fs::path root = folder.Path() / "root";
    const fs::path assets = folder.Path() / "assets";

    void SetUp() override {
        fs::create_directories(assets);
        for (const char* file : {"NamesSettings.json", "Layers.json"})
            fs::copy_file(ShippedAssets() / file, assets / file);
    }

    RunResult Generate() { return RunProgram(NAMEGEN_BINARY, {"--assets", assets.string(), "--root", root.string()}); }

    std::string Generated(const std::string& file) const { return ReadBytes(root / GeneratedFolder / file); }
};

TEST_F(NamegenTest, WritesTheCommittedSourcesByteForByte) {
    const RunResult run = Generate();
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    for (const char* file : {"CameraName.hpp", "EffectName.hpp", "Layers.hpp"}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(Generated(file), ReadBytes(fs::path(BARRAGE_SOURCE_DIR) / GeneratedFolder / file));
    }
}

TEST_F(NamegenTest, FollowsANameAddedToTheSettingsAndALayerAddedToTheList) {
    std::string names = ReadBytes(assets / "NamesSettings.json");
    const std::string lastEffect = "\"TankHit\"";
    ASSERT_NE(names.find(lastEffect), std::string::npos);
    // Turns "TankHit" into "TankHit", "Smoke". The enum check below expects Smoke last, with no
    // comma after it, so TankHit must stay the final effect in the shipped settings.
    names.replace(names.find(lastEffect), lastEffect.size(), lastEffect + ", \"Smoke\"");
    WriteFile(assets / "NamesSettings.json", names);
    // Replaces the whole list instead of extending it, so Land must be gone from the header. The
    // space in the name tests the conversion to an identifier: "Tank Tracks" becomes TankTracks.
    WriteFile(assets / "Layers.json", R"({"layers": {"0": "Default", "9": "Tank Tracks"}})");

    const RunResult run = Generate();
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(Generated("EffectName.hpp").find("\t\tTankHit,\n\t\tSmoke\n"), std::string::npos)
        << Generated("EffectName.hpp");
    EXPECT_NE(Generated("Layers.hpp").find("static constexpr int TankTracks = 9;"), std::string::npos)
        << Generated("Layers.hpp");
    EXPECT_EQ(Generated("Layers.hpp").find("Land"), std::string::npos) << "the layers come from the file given";
}

// The text becomes the whole of Layers.json; place is a fragment that standard error must contain.
struct BadLayers {
    const char* text;
    const char* place;
};

class NamegenRefusesLayers : public NamegenTest, public ::testing::WithParamInterface<BadLayers> {};

TEST_P(NamegenRefusesLayers, NamingTheFileAndThePlace) {
    WriteFile(assets / "Layers.json", GetParam().text);
    const RunResult run = Generate();
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("Layers.json"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find(GetParam().place), std::string::npos) << run.errors;
    // The root is new for each case, so a header found here could only come from the refused run.
    EXPECT_FALSE(fs::exists(root / GeneratedFolder / "Layers.hpp")) << "nothing is written from a refused list";
}

// Key 32 is one past the last layer, 31. The final case is cut off in the middle of the JSON, so
// no path to an entry is expected, just the file name.
INSTANTIATE_TEST_SUITE_P(Cases, NamegenRefusesLayers,
                         ::testing::Values(BadLayers{R"({"layer": {}})", "/layers"},
                                           BadLayers{R"({"layers": {"x": "Land"}})", "/layers/x"},
                                           BadLayers{R"({"layers": {"32": "Land"}})", "/layers/32"},
                                           BadLayers{R"({"layers": {"6": ""}})", "/layers/6"},
                                           BadLayers{R"({"layers": {"6": "Land",)", "Layers.json"}));

}  // namespace
}  // namespace barrage::testing
