#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace engine {
namespace {

// The engine sits under the game: nothing in engine/ may include from the game's trees.
TEST(LayeringTest, TheEngineNeverIncludesTheGame) {
    const std::filesystem::path root = std::filesystem::path(BARRAGE_SOURCE_DIR) / "engine";
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const auto extension = entry.path().extension();
        if (extension != ".hpp" && extension != ".cpp") continue;
        ++files;
        std::ifstream in(entry.path());
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            const bool includesGame = line.find("#include \"Code/") != std::string::npos ||
                                      line.find("#include \"OCode/") != std::string::npos ||
                                      line.find("#include \"app/") != std::string::npos;
            EXPECT_FALSE(includesGame) << entry.path() << ":" << number << ": " << line;
        }
    }
    EXPECT_GT(files, 0) << "no engine sources found under " << root;
}

}  // namespace
}  // namespace engine
