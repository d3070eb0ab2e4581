/*
 * Checks that a faulty scene file is refused with a precise message and leaves nothing behind. A
 * table pairs each bad file with the JSON path and reason expected, and one parameterised test
 * builds every row twice into an empty scene. A separate test cuts a good file at each length and
 * feeds the pieces straight to the parser, without the loader. To cover a new kind of refusal, add
 * a file to the data folder and a row to the table.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/assets/SceneDocument.hpp"
#include "engine/core/Errors.hpp"
#include "tests/engine/assets/AssetTestTypes.hpp"

namespace engine::assets {
namespace {

using namespace testing;

// The name picks the file and also becomes the test's name, so it must be unique and hold only
// letters, digits and underscores. The reason may be just part of the message.
struct BadFile {
    const char* name;  // data/Bad/<name>.json
    std::string path;
    std::string reason;
};

// GoogleTest finds this by argument lookup when it prints a parameter; without it a failing row
// would be shown as raw bytes.
void PrintTo(const BadFile& row, std::ostream* out) {
    *out << row.name;
}

// LoaderTest brings the loader, and WithParamInterface adds the table row to a fixture that is not
// itself parameterised.
class BadSceneFiles : public LoaderTest, public ::testing::WithParamInterface<BadFile> {};

// Each refusal names the file, then the JSON path, then the reason; nothing of the file stays behind.
TEST_P(BadSceneFiles, AreRefusedNamingFilePathAndReason) {
    const BadFile& row = GetParam();
    const std::string key = std::string("Bad/") + row.name;
    const std::string file = (DataFolder() / (key + ".json")).string();
    SceneManager manager;
    Scene& scene = manager.CreateScene("Live");
    try {
        loader.BuildInto(key, scene);
        // FAIL returns from the test, so an accepted file skips the checks below.
        FAIL() << "the file was accepted";
    } catch (const DataError& error) {
        const std::string message = error.what();
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test: file, path and separators must come first and in this order.
        EXPECT_EQ(message.rfind(file + ": " + row.path + ": ", 0), 0u) << message;
        // The search begins past the length of file and path, so words inside the file name cannot
        // pass for the reason.
        EXPECT_NE(message.find(row.reason, file.size() + row.path.size()), std::string::npos) << message;
    }
    EXPECT_EQ(scene.ObjectCount(), 0u);
    EXPECT_TRUE(Journal().empty());
    // Asked again, the loader must refuse again; a half-checked document kept from the first try
    // would be built here.
    EXPECT_THROW(loader.BuildInto(key, scene), DataError) << "a refused file must not be cached";
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

// Paths count from 0, so Waypoints[1][1] is the second number of the second waypoint. Faults of
// the document as a whole, such as bad syntax or a missing format, are placed at $, while an
// unknown or wrong field is placed at the field itself. The last argument turns each row's name
// into the test name.
INSTANTIATE_TEST_SUITE_P(
    Table, BadSceneFiles,
    ::testing::Values(
        BadFile{"InvalidJson", "$", "invalid JSON at byte 55: parse error at line 1, column 55"},
        BadFile{"NumberOverflow", "$", "invalid JSON at byte 104: number overflow parsing '1e400'"},
        BadFile{"NotAnObject", "$", "expected an object {\"format\": 1, \"objects\": [...]}, found an array"},
        BadFile{"WrongType", "$.objects[0].name", "expected a string, found a number"},
        BadFile{"UnknownTopLevel", "$.version", "unknown field 'version' (expected: format, objects)"},
        BadFile{"UnknownObjectField", "$.objects[0].colour", "unknown field 'colour'"},
        BadFile{"UnknownComponentField", "$.objects[0].children[2].components[1].SpeedMvoe",
                "unknown field 'SpeedMvoe' (known: SpeedMove, Lives,"},
        BadFile{"UnknownComponentType", "$.objects[0].components[0].type", "unknown component type 'Heroo'"},
        BadFile{"MissingId", "$.objects[0].children[0]", "the field 'id' is missing"},
        BadFile{"DuplicateId", "$.objects[1].id", "the id 1 is already used by $.objects[0]"},
        BadFile{"DanglingReference", "$.objects[0].components[0].Target", "no object of this file has the id 99"},
        BadFile{"MissingComponent", "$.objects[0].components[0].GunRef", "the object 2 ('Body') has no Gun component"},
        BadFile{"LayerOutOfRange", "$.objects[0].layer", "the layer 40 is outside 0..31"},
        BadFile{"WrongFormat", "$.format", "format 2 is not supported (this engine reads format 1)"},
        BadFile{"MissingFormat", "$", "the field 'format' is missing"},
        BadFile{"FloatOutOfRange", "$.objects[0].components[0].SpeedMove",
                "the number 1e+39 is outside the range of a float"},
        BadFile{"IntOutOfRange", "$.objects[0].components[0].Lives", "outside the range of a 32-bit integer"},
        BadFile{"RepeatedKey", "$.objects[0].name", "the key 'name' appears twice"},
        BadFile{"UnknownEnumName", "$.objects[0].components[0].Mode",
                "unknown value \"Chase\" (expected one of: Follow"},
        BadFile{"ShortVector", "$.objects[0].transform.position", "expected an array of 3 numbers [x, y, z]"},
        BadFile{"BadListElement", "$.objects[0].components[0].Waypoints[1][1]", "expected a number, found a string"},
        BadFile{"MissingTemplate", "$.objects[0].components[0].Bomb",
                "the template 'Templates/Nope' cannot be used: asset 'Templates/Nope' not found"},
        BadFile{"ReferenceShape", "$.objects[0].components[0].Target", "expected a reference {\"ref\": <object id>}"}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

// Hand editing leaves files cut short: every prefix of a good file is refused as data, never worse.
TEST_F(LoaderTest, EveryTruncationOfAGoodFileIsADataError) {
    // Read as plain text, because the cuts are made on bytes before any parsing.
    const std::string text = AssetPaths(DataFolder()).ReadText("Scenes/Level01");
    for (std::size_t length = 0; length < text.size(); ++length) {
        // Cuts inside the trailing whitespace still leave a whole document.
        if (text.find_first_not_of(" \n", length) == std::string::npos) break;
        // Length 0 is included, so empty text must be refused too. Another exception type fails
        // the check, and the length printed tells where the cut was.
        EXPECT_THROW(ParseSceneDocument("Cut", "Cut.json", text.substr(0, length), registry), DataError) << length;
    }
    // The control: the uncut text parses, so the refusals above come from the cuts alone.
    EXPECT_NO_THROW(ParseSceneDocument("Whole", "Whole.json", text, registry));
}

}  // namespace
}  // namespace engine::assets
