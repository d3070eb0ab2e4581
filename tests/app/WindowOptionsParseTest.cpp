// The window-mode options --size (the window's size in pixels) and --screenshot-at (frames to write),
// refused with the reason when malformed or given headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/CliOptions.hpp"

namespace barrage::app {
namespace {

TEST(WindowOptionsParseTest, TakesWidthByHeightInPixels) {
    struct Case {
        const char* text;
        glm::ivec2 size;
    };
    // The cases include both ends of the range: 1 is the smallest side and 16384 the largest, as
    // 16385 is refused in the next test. A leading zero is allowed and the number stays decimal,
    // so 0720 means 720 and is not read as octal.
    for (const Case& c : {Case{"390x844", {390, 844}}, Case{"2560x1080", {2560, 1080}}, Case{"1x1", {1, 1}},
                          Case{"16384x16384", {16384, 16384}}, Case{"0720x1280", {720, 1280}}}) {
        const CliOptions options = ParseCli({"--size", c.text});
        // Ends the test if no size was stored, because the next line dereferences the optional.
        ASSERT_TRUE(options.windowSize) << c.text;
        EXPECT_EQ(*options.windowSize, c.size) << c.text;
    }
    // Without the option the size stays unset, so a caller can tell "not given" from any real
    // size.
    EXPECT_FALSE(ParseCli({}).windowSize);
}

TEST(WindowOptionsParseTest, RefusesMalformedSizesNamingTheOptionAndTheText) {
    // Each text breaks one rule, among them the lower-case x, both sides present and above 0,
    // whole numbers, no sign, no blanks and no third part. The last one has 20 digits, more than a
    // 64-bit integer holds, and must be refused instead of wrapping round to a small size.
    for (const char* text :
         {"390", "390x", "x844", "390X844", "390*844", "0x844", "390x0", "-390x844", "390x-844", "16385x100",
          "390x844x2", "390.5x844", " 390x844", "390x844 ", "+390x844", "99999999999999999999x1"}) {
        // A try block instead of EXPECT_THROW, because the message is checked too. The failure
        // line is reached only if the parser accepts the text.
        try {
            ParseCli({"--size", text});
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const std::invalid_argument& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("--size needs WIDTHxHEIGHT"), std::string::npos) << message;
            EXPECT_NE(message.find("'" + std::string(text) + "'"), std::string::npos) << message;
        }
    }
}

TEST(WindowOptionsParseTest, RefusesAMissingValueAndHeadlessRuns) {
    EXPECT_THROW(ParseCli({"--size"}), std::invalid_argument);
    EXPECT_THROW(ParseCli({"--size", ""}), std::invalid_argument);
    try {
        // The size is well formed, so the headless run is the only reason left to refuse it.
        ParseCli({"--headless", "--size", "390x844"});
        ADD_FAILURE() << "a headless run took --size";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("--headless"), std::string::npos) << error.what();
    }
}

TEST(WindowOptionsParseTest, ScreenshotAtTakesFramesAndFilesInTheOrderGiven) {
    // Frame 20 comes twice and before frame 1: the list must be neither sorted nor merged.
    const CliOptions options = ParseCli(
        {"--screenshot-at", "20=opening.png", "--screenshot-at", "1=a=b.png", "--screenshot-at", "20=again.png"});
    ASSERT_EQ(options.screenshotsAt.size(), 3u);
    EXPECT_EQ(options.screenshotsAt[0], std::make_pair(20, std::filesystem::path("opening.png")));
    // Only the first '=' splits: the file may hold one.
    EXPECT_EQ(options.screenshotsAt[1], std::make_pair(1, std::filesystem::path("a=b.png")));
    EXPECT_EQ(options.screenshotsAt[2].first, 20);
}

TEST(WindowOptionsParseTest, ScreenshotAtRefusesAMissingFrameOrFileAndHeadlessRuns) {
    // Frames count from 1, so 0 is refused like a negative number, a fraction or a word.
    for (const char* text : {"", "20", "20=", "=x.png", "0=x.png", "-1=x.png", "x=x.png", "1.5=x.png"}) {
        try {
            ParseCli({"--screenshot-at", text});
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find("--screenshot-at"), std::string::npos) << error.what();
        }
    }
    // The value is valid by itself, so it is the combination with --headless that must throw.
    EXPECT_THROW(ParseCli({"--headless", "--screenshot-at", "5=x.png"}), std::invalid_argument);
}

}  // namespace
}  // namespace barrage::app
