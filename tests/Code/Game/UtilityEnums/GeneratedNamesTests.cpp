// The name enums are generated files: the checked-in sources must be exactly what the generator
// writes from the name lists and the project's physics layers.
#include "support/TestGame.hpp"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Code/VantrelCodeSubmodule/CodeGeneration/ClassWithConstantsBuilder.hpp"
#include "Code/VantrelCodeSubmodule/CodeGeneration/EnumBuilder.hpp"

namespace fs = std::filesystem;
using namespace Code::VantrelCodeSubmodule::CodeGeneration;

namespace {

constexpr const char* Namespace = "Code::Game::UtilityEnums";

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    EXPECT_TRUE(in) << "cannot read " << file;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class GeneratedNamesTest : public ::testing::Test {
protected:
    const fs::path sources = fs::path(BARRAGE_SOURCE_DIR) / "Code/Game/UtilityEnums";
    // A folder of its own: CTest runs the cases of this suite in parallel processes.
    barrage::testing::TempFolder folder{"generated-names"};
    const fs::path output = folder.Path();

    void ExpectSameBytes(const std::string& file) {
        EXPECT_EQ(ReadBytes(output / file), ReadBytes(sources / file)) << file;
    }

    std::string Folder() const { return output.string() + "/"; }
};

TEST_F(GeneratedNamesTest, CameraNameIsTheGeneratorsOutput) {
    EnumBuilder::Build("CameraName", Namespace, Folder(), {"Follow", "Dive", "UpDown", "UpDownShake"});
    ExpectSameBytes("CameraName.hpp");
}

TEST_F(GeneratedNamesTest, EffectNameIsTheGeneratorsOutput) {
    EnumBuilder::Build("EffectName", Namespace, Folder(), {"Confetti", "SpeedLanes", "GroundHit", "TankDestroy", "TankHit"});
    ExpectSameBytes("EffectName.hpp");
}

TEST_F(GeneratedNamesTest, LayersIsTheGeneratorsOutputForTheProjectsLayers) {
    // The engine's layer names; 5 is unnamed, so Layers has no constant for it.
    const std::map<int, std::string> layers{{0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {3, "Water"},
                                            {4, "UI"},      {6, "Land"},          {7, "Enemy"},          {8, "GameOverLine"}};
    ClassWithConstantsBuilder::Build("Layers", Namespace, Folder(), layers);
    ExpectSameBytes("Layers.hpp");
}

}  // namespace
