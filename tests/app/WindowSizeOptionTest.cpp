// --size: the window's size in pixels, refused with the reason when malformed or given headless.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/CliOptions.hpp"

namespace barrage::app {
namespace {

TEST(WindowSizeOptionTest, TakesWidthByHeightInPixels) {
    struct Case {
        const char* text;
        glm::ivec2 size;
    };
    // Covers the limits, 1 and 16384, and a leading zero that must not turn 0720 into an octal
    // number.
    for (const Case& c : {Case{"390x844", {390, 844}}, Case{"2560x1080", {2560, 1080}}, Case{"1x1", {1, 1}},
                          Case{"16384x16384", {16384, 16384}}, Case{"0720x1280", {720, 1280}}}) {
        const CliOptions options = ParseCli({"--size", c.text});
        // An assertion, because the comparison below may only read a size that is there.
        ASSERT_TRUE(options.windowSize) << c.text;
        EXPECT_EQ(*options.windowSize, c.size) << c.text;
    }
    EXPECT_FALSE(ParseCli({}).windowSize);
}

TEST(WindowSizeOptionTest, RefusesMalformedSizesNamingTheOptionAndTheText) {
    // 16385 is one above the largest side allowed. The 20-digit number does not fit into 64 bits,
    // so it tests that overflow is refused and not cut down to a valid size.
    for (const char* text :
         {"", "390", "390x", "x844", "390X844", "390*844", "0x844", "390x0", "-390x844", "390x-844", "16385x100",
          "390x844x2", "390.5x844", " 390x844", "390x844 ", "+390x844", "99999999999999999999x1"}) {
        try {
            ParseCli({"--size", text});
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const std::invalid_argument& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("--size needs WIDTHxHEIGHT"), std::string::npos) << message;
            // The text must come back in quotes exactly as given, which also makes a leading or
            // trailing blank visible to the user.
            EXPECT_NE(message.find("'" + std::string(text) + "'"), std::string::npos) << message;
        }
    }
}

TEST(WindowSizeOptionTest, RefusesAMissingValueAndHeadlessRuns) {
    // The option is the last argument here, so there is nothing after it to read.
    EXPECT_THROW(ParseCli({"--size"}), std::invalid_argument);
    try {
        // A valid size, so that the message can only be about the headless run.
        ParseCli({"--headless", "--size", "390x844"});
        ADD_FAILURE() << "a headless run took --size";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("--headless"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace barrage::app
