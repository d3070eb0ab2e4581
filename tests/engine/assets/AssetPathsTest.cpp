/*
 * Checks how AssetPaths turns a key such as Scenes/Level01 into a JSON file below its root, and
 * which keys it refuses. The fixture builds a real folder tree with links on disk, because whether
 * a key leaves the root depends on where the links lead. Accepted keys are compared by the path
 * they resolve to; refused ones are checked through the text of the DataError that Resolve throws.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "engine/assets/AssetPaths.hpp"
#include "engine/core/Errors.hpp"
#include "tests/engine/assets/AssetTestTypes.hpp"

namespace engine::assets {
namespace {

using testing::TempFolder;

// assets/ holds Scenes/Level01.json, a link "Alias" to its own Scenes folder and a link "Leak" to a
// folder beside it; outside/ holds Secret.json.
class AssetPathsTest : public ::testing::Test {
protected:
    AssetPathsTest() {
        folder.Write("assets/Scenes/Level01.json", "{}");
        folder.Write("outside/Secret.json", "{}");
        std::filesystem::create_directory_symlink(folder.Path() / "outside", folder.Path() / "assets/Leak");
        // The target is relative, so it is taken from the folder that holds the link and means
        // assets/Scenes.
        std::filesystem::create_directory_symlink("Scenes", folder.Path() / "assets/Alias");
        std::filesystem::create_symlink(folder.Path() / "outside/Secret.json", folder.Path() / "assets/Stolen.json");
    }

    // Must stay above paths, whose initialiser calls folder.Path(): members are built in
    // declaration order. Both exist before the constructor body writes the tree.
    TempFolder folder;
    AssetPaths paths{folder.Path() / "assets"};
};

TEST_F(AssetPathsTest, KeyNamesTheJsonFileUnderTheRoot) {
    EXPECT_EQ(paths.Resolve("Scenes/Level01"),
              std::filesystem::canonical(folder.Path() / "assets/Scenes/Level01.json"));
    EXPECT_EQ(paths.ReadText("Scenes/Level01"), "{}");
}

TEST_F(AssetPathsTest, LinkThatStaysInsideTheFolderIsFollowed) {
    EXPECT_EQ(paths.Resolve("Alias/Level01"), paths.Resolve("Scenes/Level01"));
}

TEST_F(AssetPathsTest, RootWithTrailingSlashAcceptsTheSameKeys) {
    AssetPaths slashed((folder.Path() / "assets").string() + "/");
    EXPECT_EQ(slashed.Resolve("Scenes/Level01"), paths.Resolve("Scenes/Level01"));
}

struct RefusedKey {
    const char* label;
    std::string key;
    std::string reason;
    std::string shown = key;  // as the message prints it
};

void PrintTo(const RefusedKey& row, std::ostream* out) {
    *out << row.label;
}

class RefusedKeys : public AssetPathsTest, public ::testing::WithParamInterface<RefusedKey> {};

TEST_P(RefusedKeys, AreRefusedNamingTheKeyAndWhy) {
    const RefusedKey& row = GetParam();
    try {
        paths.Resolve(row.key);
        // FAIL records the failure and returns without throwing a DataError, so the handler below
        // does not run for an accepted key.
        FAIL() << "the key was accepted";
    } catch (const DataError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("'" + row.shown + "'"), std::string::npos) << message;
        EXPECT_NE(message.find(row.reason), std::string::npos) << message;
    }
}

// The keys that lead to outside/Secret.json name a file that exists, so they must be refused for
// where they lead, not as missing. The Nul row passes its length, 19, because a plain C string
// would end at the zero after 14 characters and become the valid key Scenes/Level01.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedKeys,
    ::testing::Values(RefusedKey{"Empty", "", "it is empty"}, RefusedKey{"Absolute", "/etc/passwd", "absolute path"},
                      RefusedKey{"ParentPart", "../outside/Secret", "'..' part"},
                      RefusedKey{"ParentPartInside", "Scenes/../../outside/Secret", "'..' part"},
                      RefusedKey{"DotPart", "Scenes/./Level01", "'.' part"},
                      RefusedKey{"EmptyPart", "Scenes//Level01", "empty part"},
                      RefusedKey{"Backslash", "Scenes\\Level01", "backslash"},
                      RefusedKey{"Nul", std::string("Scenes/Level01\0.txt", 19), "NUL", "Scenes/Level01\\0.txt"},
                      RefusedKey{"FolderLinkLeavesTheRoot", "Leak/Secret", "lies outside the assets folder"},
                      RefusedKey{"FileLinkLeavesTheRoot", "Stolen", "lies outside the assets folder"},
                      RefusedKey{"Missing", "Scenes/Missing", "not found"}),
    [](const ::testing::TestParamInfo<RefusedKey>& info) { return std::string(info.param.label); });

TEST_F(AssetPathsTest, MissingFileNamesThePathLookedFor) {
    try {
        paths.Resolve("Scenes/Level02");
        FAIL() << "the key was accepted";
    } catch (const DataError& error) {
        const std::string expected =
            "asset 'Scenes/Level02' not found (looked for " + (paths.Root() / "Scenes/Level02.json").string() + ")";
        EXPECT_EQ(error.what(), expected);
    }
}

}  // namespace
}  // namespace engine::assets
