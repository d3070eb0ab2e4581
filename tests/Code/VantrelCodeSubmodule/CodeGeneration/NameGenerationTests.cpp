// The name-enum generator: the checked-in enums are exactly what the editor command writes from the
// shipped name lists and physics layers, and the builders write the shapes they promise.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ios>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "Code/VantrelCodeSubmodule/CodeGeneration/ClassWithConstantsBuilder.hpp"
#include "Code/VantrelCodeSubmodule/CodeGeneration/EnumBuilder.hpp"
#include "Code/VantrelCodeSubmodule/GameSettings/NamesSettings.hpp"
#include "app/GameSession.hpp"
#include "engine/assets/AssetPaths.hpp"
#include "engine/assets/ComponentRegistry.hpp"
#include "engine/assets/SceneLoader.hpp"
#include "tests/support/BarrageRun.hpp"
#include "tests/support/TestGame.hpp"

namespace barrage::testing {
namespace {

namespace fs = std::filesystem;
using Code::VantrelCodeSubmodule::CodeGeneration::ClassWithConstantsBuilder;
using Code::VantrelCodeSubmodule::CodeGeneration::EnumBuilder;
using Code::VantrelCodeSubmodule::GameSettings::NamesSettings;

/// The project's physics layers, number to name, as the shipped assets list them.
std::map<int, std::string> ShippedLayers() {
    const nlohmann::json document = nlohmann::json::parse(ReadBytes(ShippedAssets() / "Layers.json"));
    // JSON object keys are text and come sorted as text, "10" before "2". Converting them to int
    // keys puts the layers in numeric order, the order in which the constants are written.
    std::map<int, std::string> layers;
    for (const auto& [number, name] : document.at("layers").items())
        layers[std::stoi(number)] = name.get<std::string>();
    return layers;
}

class NameGenerationTest : public ::testing::Test {
protected:
    TempFolder output{"names"};
    // The builders receive the folder as a string that already ends in a slash.
    std::string Folder() const { return output.Path().string() + "/"; }
    std::string Written(const std::string& file) const { return ReadBytes(output.Path() / file); }
};

// Runs the whole generation from the shipped settings into a temporary folder, once for each file
// name in the suite, since each parameter is a test with its own fixture. The test body then
// compares just the one file it was given.
class RegeneratedNames : public NameGenerationTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        engine::assets::ComponentRegistry registry;
        app::RegisterAllTypes(registry);
        engine::assets::SceneLoader loader(engine::assets::AssetPaths(ShippedAssets()), registry);
        const auto settings = loader.LoadSettings<NamesSettings>("NamesSettings");
        // The folders have to exist before the files are generated, because the builders throw
        // when the target folder is missing.
        fs::create_directories(output.Path() / "Code/Game/UtilityEnums");
        settings->GenerateNameFiles(output.Path(), ShippedLayers());
    }
};

// Any difference fails, even in line endings or the final newline. After a change to the shipped
// names or layers this stays red until the checked-in headers are generated again.
TEST_P(RegeneratedNames, AreByteForByteTheCheckedInSource) {
    const std::string file = "Code/Game/UtilityEnums/" + GetParam();
    EXPECT_EQ(ReadBytes(output.Path() / file), ReadBytes(fs::path(BARRAGE_SOURCE_DIR) / file));
}

INSTANTIATE_TEST_SUITE_P(Files, RegeneratedNames, ::testing::Values("CameraName.hpp", "EffectName.hpp", "Layers.hpp"));

// The order matters beyond looks: the enumerators have no explicit values, so they count up from
// 0, here Follow = 0 to UpDownShake = 3. Moving a name in the list would renumber the ones around
// it.
TEST_F(NameGenerationTest, AnEnumListsItsNamesInOrderWithACommaAfterAllButTheLast) {
    EnumBuilder::Build("CameraName", "Code::Game::UtilityEnums", Folder(), {"Follow", "Dive", "UpDown", "UpDownShake"});
    EXPECT_EQ(Written("CameraName.hpp"),
              "namespace Code::Game::UtilityEnums\n"
              "{\n"
              "\tenum class CameraName : int\n"
              "\t// DON'T EDIT MANUALLY!!! CREATED WITH CODE GENERATOR.\n"
              "\t{\n"
              "\t\tFollow,\n"
              "\t\tDive,\n"
              "\t\tUpDown,\n"
              "\t\tUpDownShake\n"
              "\t};\n"
              "}\n");
}

TEST_F(NameGenerationTest, AnEnumOfOneNameHasNoCommaAndAnEmptyListHasNoMembers) {
    EnumBuilder::Build("Single", "Ns", Folder(), {"Only"});
    EXPECT_EQ(Written("Single.hpp"),
              "namespace Ns\n{\n\tenum class Single : int\n"
              "\t// DON'T EDIT MANUALLY!!! CREATED WITH CODE GENERATOR.\n\t{\n\t\tOnly\n\t};\n}\n");
    // With no names the braces are still written, which leaves a valid enum without enumerators.
    EnumBuilder::Build("Empty", "Ns", Folder(), {});
    EXPECT_EQ(Written("Empty.hpp"),
              "namespace Ns\n{\n\tenum class Empty : int\n"
              "\t// DON'T EDIT MANUALLY!!! CREATED WITH CODE GENERATOR.\n\t{\n\t};\n}\n");
}

// The layers are passed as 9, then 2, but the map sorts by key, so the constant for 2 is written
// first. Spaces go at both ends as well as inside: " Trailing and leading " becomes
// Trailingandleading.
TEST_F(NameGenerationTest, ConstantsLoseEverySpaceAndFollowTheMapsOrder) {
    ClassWithConstantsBuilder::Build("Layers", "Ns", Folder(), {{9, " Trailing and leading "}, {2, "Ignore Raycast"}});
    EXPECT_EQ(Written("Layers.hpp"),
              "namespace Ns\n"
              "{\n"
              "\tstruct Layers\n"
              "\t// DON'T EDIT MANUALLY!!! CREATED WITH CODE GENERATOR.\n"
              "\t{\n"
              "\t\tstatic constexpr int IgnoreRaycast = 2;\n"
              "\t\tstatic constexpr int Trailingandleading = 9;\n"
              "\t};\n"
              "}\n");
}

TEST_F(NameGenerationTest, ASecondRunReplacesTheFile) {
    EnumBuilder::Build("Names", "Ns", Folder(), {"One", "Two", "Three", "Four"});
    // The second list is shorter than the first on purpose: if the old file were overwritten in
    // place without being cut, its tail would still be there.
    EnumBuilder::Build("Names", "Ns", Folder(), {"Five"});
    const std::string written = Written("Names.hpp");
    EXPECT_EQ(written.find("One"), std::string::npos);
    EXPECT_NE(written.find("\t\tFive\n"), std::string::npos);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the file begins with this word. The search from position 1 below then rules out a second
    // copy further on.
    EXPECT_EQ(written.rfind("namespace", 0), 0u);  // no byte-order mark, no earlier content
    EXPECT_EQ(written.find("namespace", 1), std::string::npos);
}

TEST_F(NameGenerationTest, AFileThatCannotBeWrittenFailsToTheCaller) {
    const std::string missing = Folder() + "no/such/folder/";
    // Standard file streams do not throw by default, they only set an error state. The builders
    // must turn that into an exception, or a failed generation would go unnoticed by the caller.
    EXPECT_THROW(EnumBuilder::Build("Names", "Ns", missing, {"One"}), std::ios_base::failure);
    EXPECT_THROW(ClassWithConstantsBuilder::Build("Layers", "Ns", missing, {{0, "Default"}}), std::ios_base::failure);
}

}  // namespace
}  // namespace barrage::testing
