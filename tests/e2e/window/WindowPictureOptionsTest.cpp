// Window-mode pictures: --size gives the offscreen window, and so its screenshot, the asked size (a
// malformed size stops the run before any window opens); --screenshot-at writes the frames it names
// from a script that otherwise draws nothing, and a frame the run never reaches fails it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <glm/vec2.hpp>
#include <iterator>
#include <string>

#include "support/BarrageRun.hpp"
#include "support/PngHeader.hpp"
#include "support/TestGame.hpp"

namespace barrage::testing {
namespace {

// One portrait and one landscape size, so a run that swapped width and height or ignored the
// option would fail at least one of them.
TEST(WindowPictureOptionsTest, TheScreenshotHasTheAskedSizeInPortraitAndLandscape) {
    TempFolder folder{"window-size"};
    // The last argument overwrites a driver already set in the environment, and the setting stays
    // for whatever runs later in this test process.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    for (const glm::ivec2 size : {glm::ivec2(390, 844), glm::ivec2(2560, 1080)}) {
        const std::string text = std::to_string(size.x) + "x" + std::to_string(size.y);
        const auto png = folder.Path() / (text + ".png");
        const RunResult run = RunBarrage({"--scene", "Level01", "--frames", "3", "--size", text, "--screenshot",
                                          png.string(), "--data-dir", (folder.Path() / "data").string()});
        // Only a failure whose text names the missing GL context or video driver skips the test. A
        // failure for another reason falls through to the assertion below and is reported with its
        // errors.
        if (run.exitCode != 0 && (run.errors.find("No GL context") != std::string::npos ||
                                  run.errors.find("SDL has no video") != std::string::npos))
            GTEST_SKIP() << "No GL context here: " << run.errors;
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_EQ(PngSize(png), size) << text;
    }
}

TEST(WindowPictureOptionsTest, AMalformedSizeIsRefusedWithItsReason) {
    TempFolder folder{"window-size-bad"};
    // There is no skip for a missing GL context here: the refusal must come with its own exit code
    // and message even on a machine that could not open a window.
    const RunResult run =
        RunBarrage({"--scene", "Level01", "--size", "390by844", "--data-dir", folder.Path().string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("--size needs WIDTHxHEIGHT"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("'390by844'"), std::string::npos) << run.errors;
}

// Reads the whole file in binary mode, so two pictures can be compared byte for byte. A file that
// cannot be opened gives an empty string, so a comparison only means something when at least one
// of its files is known to exist.
std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(WindowPictureOptionsTest, ScreenshotAtWritesTheNamedFramesOfAScript) {
    TempFolder folder{"window-frames"};
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const auto script = (folder.Path() / "tap.json").string();
    // The tap at frame 31 switches to the aiming view.
    WriteFile(script, R"([{"frames": 30}, {"frames": 2, "hold": true}, {"release": true}, {"frames": 20}])");
    const auto at = [&](const char* name) { return folder.Path() / name; };
    // No --frames is given, so the script sets the length: 30 + 2 + 1 + 20 = 53 frames. Frames 10
    // and 30 fall before the tap and frame 50 well after it, while --screenshot adds a fourth
    // picture in the same run.
    const RunResult run = RunBarrage({"--scene", "Level01", "--input", script, "--size", "320x240", "--screenshot-at",
                                      "10=" + at("a.png").string(), "--screenshot-at", "30=" + at("b.png").string(),
                                      "--screenshot-at", "50=" + at("c.png").string(), "--screenshot",
                                      at("last.png").string(), "--data-dir", (folder.Path() / "data").string()});
    if (run.exitCode != 0 && (run.errors.find("No GL context") != std::string::npos ||
                              run.errors.find("SDL has no video") != std::string::npos))
        GTEST_SKIP() << "No GL context here: " << run.errors;
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    for (const char* name : {"a.png", "b.png", "c.png", "last.png"})
        EXPECT_EQ(PngSize(at(name)), glm::ivec2(320, 240)) << name;
    // The opening view before the tap, the aiming view after it.
    EXPECT_NE(Bytes(at("b.png")), Bytes(at("c.png")));
    // The same frame the same picture, whichever option asked for it: the script ends at frame 53.
    const RunResult again =
        RunBarrage({"--scene", "Level01", "--input", script, "--size", "320x240", "--frames", "50", "--screenshot",
                    at("fifty.png").string(), "--data-dir", (folder.Path() / "data2").string()});
    ASSERT_EQ(again.exitCode, 0) << again.errors;
    // The second run has a fresh data folder, so nothing the first one saved can change its
    // picture. Exact equality also requires that the same input draws the same pixels in separate
    // runs.
    EXPECT_EQ(Bytes(at("c.png")), Bytes(at("fifty.png")));
}

TEST(WindowPictureOptionsTest, AFrameTheRunNeverReachesFailsIt) {
    TempFolder folder{"window-frames-late"};
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const auto late = (folder.Path() / "late.png").string();
    // The run is cut at 5 frames, so the picture asked for at frame 9 can never be taken.
    const RunResult run = RunBarrage({"--scene", "Level01", "--frames", "5", "--size", "64x64", "--screenshot-at",
                                      "9=" + late, "--data-dir", (folder.Path() / "data").string()});
    if (run.exitCode != 0 && (run.errors.find("No GL context") != std::string::npos ||
                              run.errors.find("SDL has no video") != std::string::npos))
        GTEST_SKIP() << "No GL context here: " << run.errors;
    // The skip has to come first, because a missing GL context also ends the run with a failure
    // and would be mistaken for the refusal expected here.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("--screenshot-at 9=" + late + ": the run ended before frame 9"), std::string::npos)
        << run.errors;
}

}  // namespace
}  // namespace barrage::testing
