#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>

namespace engine {
namespace {

const std::filesystem::path SourceRoot(BARRAGE_SOURCE_DIR);

// Calls `visit` with every line of every C++ source under the folders; returns how many files it read.
int ForEachSourceLine(std::initializer_list<const char*> folders,
                      const std::function<void(const std::filesystem::path&, int, const std::string&)>& visit) {
    int files = 0;
    for (const char* folder : folders) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(SourceRoot / folder)) {
            if (!entry.is_regular_file()) continue;
            const auto extension = entry.path().extension();
            if (extension != ".hpp" && extension != ".cpp") continue;
            ++files;
            std::ifstream in(entry.path());
            int number = 0;
            for (std::string line; std::getline(in, line);) visit(entry.path(), ++number, line);
        }
    }
    return files;
}

// The engine sits under the game: nothing in engine/ may include from the game's trees.
TEST(LayeringTest, TheEngineNeverIncludesTheGame) {
    const int files =
        ForEachSourceLine({"engine"}, [](const std::filesystem::path& file, int number, const std::string& line) {
            const bool includesGame = line.find("#include \"Code/") != std::string::npos ||
                                      line.find("#include \"OCode/") != std::string::npos ||
                                      line.find("#include \"app/") != std::string::npos;
            EXPECT_FALSE(includesGame) << file << ":" << number << ": " << line;
        });
    EXPECT_GT(files, 0) << "no engine sources found under " << SourceRoot;
}

// One code base for the desktop and the browser: only engine/platform may tell them apart, by the
// compiler's platform macro, Emscripten's headers or the desktop GL loader (the render back end gets
// GL from engine/platform/GlApi.hpp).
TEST(LayeringTest, OnlyThePlatformModuleKnowsWhichPlatformRuns) {
    const std::filesystem::path platform = SourceRoot / "engine" / "platform";
    const int files = ForEachSourceLine({"engine", "Code", "OCode", "app"}, [&](const std::filesystem::path& file,
                                                                                int number, const std::string& line) {
        if (file.parent_path() == platform) return;
        for (const char* marker : {"__EMSCRIPTEN__", "<emscripten", "<epoxy/", "epoxy_"}) {
            EXPECT_EQ(line.find(marker), std::string::npos) << file << ":" << number << ": " << line;
        }
    });
    EXPECT_GT(files, 0) << "no sources found under " << SourceRoot;
}

}  // namespace
}  // namespace engine
