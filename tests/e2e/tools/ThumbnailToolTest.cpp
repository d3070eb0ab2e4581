// The thumbnail tool: writes a PNG shrunk to the width asked (aspect kept), and refuses what it cannot do
// with the reason and exit status 1.
#include <gtest/gtest.h>

#include "engine/render/Image.hpp"
#include "support/BarrageRun.hpp"
#include "support/PngHeader.hpp"
#include "support/TestGame.hpp"

namespace barrage::testing {
namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture for each test, so both tests start from their own folder and
// their own freshly written source image.
struct ThumbnailToolTest : ::testing::Test {
    TempFolder folder{"thumbnail"};
    // Members are initialised in the order they are declared, so folder has to stay above source,
    // whose initialiser calls folder.Path().
    fs::path source = folder.Path() / "source.png";

    void SetUp() override {
        // The image starts with no pixels and gets four bytes for each one: 40 * 20 = 800 pixels,
        // or 3200 bytes.
        engine::render::Image image{40, 20, {}};
        for (int i = 0; i < 40 * 20; ++i) image.pixels.insert(image.pixels.end(), {200, 100, 50, 255});
        engine::render::WritePng(image, source);
    }
};

TEST_F(ThumbnailToolTest, ShrinksToTheWidthAskedKeepingTheAspect) {
    const fs::path out = folder.Path() / "small.png";
    const RunResult run = RunProgram(THUMBNAIL_BINARY, {source.string(), out.string(), "10"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    // Going from 40 to 10 pixels wide divides by 4, so the height goes from 20 to 5.
    EXPECT_EQ(PngSize(out), glm::ivec2(10, 5));
}

TEST_F(ThumbnailToolTest, RefusesAMissingFileAWidthOutOfRangeAndBadArguments) {
    struct Case {
        std::vector<std::string> arguments;
        const char* reason;
    };
    const std::string out = (folder.Path() / "out.png").string();
    // The widths 41 and 0 lie just outside the two ends of the range for a 40 pixel wide source.
    // "12px" starts with a valid number, so a parser that stops at the first letter would wrongly
    // accept it.
    for (const Case& c : {Case{{(folder.Path() / "none.png").string(), out, "10"}, "cannot read the PNG file"},
                          Case{{source.string(), out, "41"}, "the width must be from 1 to the image's"},
                          Case{{source.string(), out, "0"}, "the width must be from 1 to the image's"},
                          Case{{source.string(), out, "12px"}, "is not a whole number"},
                          Case{{source.string(), out}, "usage: thumbnail"}}) {
        const RunResult run = RunProgram(THUMBNAIL_BINARY, c.arguments);
        EXPECT_EQ(run.exitCode, 1) << c.reason;
        EXPECT_NE(run.errors.find(c.reason), std::string::npos) << run.errors;
    }
    // All the cases share one output path, so this single check after the loop catches a file left
    // behind by any of them.
    EXPECT_FALSE(fs::exists(out));
}

}  // namespace
}  // namespace barrage::testing
