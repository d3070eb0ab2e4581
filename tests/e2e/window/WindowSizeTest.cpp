// --size in window mode: the offscreen window, and so its screenshot, takes the asked size; a malformed
// size stops the run before any window opens.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <glm/vec2.hpp>

#include "support/BarrageRun.hpp"
#include "support/TestGame.hpp"

namespace barrage::testing {
namespace {

// Width and height from a PNG's header chunk (big-endian, right after the signature and chunk head).
glm::ivec2 PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    if (!in) return {0, 0};
    const auto word = [&](int at) {
        return static_cast<int>(std::uint32_t(header[at]) << 24 | std::uint32_t(header[at + 1]) << 16 |
                                std::uint32_t(header[at + 2]) << 8 | std::uint32_t(header[at + 3]));
    };
    return {word(16), word(20)};
}

TEST(WindowSizeTest, TheScreenshotHasTheAskedSizeInPortraitAndLandscape) {
    TempFolder folder{"window-size"};
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    for (const glm::ivec2 size : {glm::ivec2(390, 844), glm::ivec2(2560, 1080)}) {
        const std::string text = std::to_string(size.x) + "x" + std::to_string(size.y);
        const auto png = folder.Path() / (text + ".png");
        const RunResult run = RunBarrage({"--scene", "Level01", "--frames", "3", "--size", text, "--screenshot",
                                          png.string(), "--data-dir", (folder.Path() / "data").string()});
        if (run.exitCode != 0 && (run.errors.find("No GL context") != std::string::npos ||
                                  run.errors.find("SDL has no video") != std::string::npos))
            GTEST_SKIP() << "No GL context here: " << run.errors;
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_EQ(PngSize(png), size) << text;
    }
}

TEST(WindowSizeTest, AMalformedSizeIsRefusedWithItsReason) {
    TempFolder folder{"window-size-bad"};
    const RunResult run =
        RunBarrage({"--scene", "Level01", "--size", "390by844", "--data-dir", folder.Path().string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("--size needs WIDTHxHEIGHT"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("'390by844'"), std::string::npos) << run.errors;
}

}  // namespace
}  // namespace barrage::testing
