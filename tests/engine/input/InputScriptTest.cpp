/*
 * Tests the path from JSON text to per-frame input: InputScript parses and validates the steps,
 * and ScriptedInput plays them back one frame at a time until it is finished. A script may be a
 * bare array of steps or an object that adds a seed and a default frame time. Malformed input is
 * refused with a DataError whose text names the file, the place and the reason.
 */
#include <gtest/gtest.h>

#include "engine/core/Errors.hpp"
#include "engine/input/InputScript.hpp"

namespace engine {
namespace {

// Plays the whole script and returns its frames, so a test can check them by index.
std::vector<InputFrame> Play(const std::string& text) {
    ScriptedInput input(InputScript::Parse(text, "test.json"));
    std::vector<InputFrame> frames;
    while (!input.Finished()) frames.push_back(input.NextFrame());
    return frames;
}

TEST(InputScriptTest, StepsExpandIntoFramesWithPressReleaseAndKeys) {
    const auto frames = Play(R"([
        {"frames": 2, "hold": true, "mouse": [0.5, -1]},
        {"release": true},
        {"frames": 2, "key": "R"},
        {"click": "VictoryScreen"}
    ])");
    // The steps give 2 + 1 + 2 + 1 = 6 frames; the last one has no "frames" field and counts as
    // one. Frames 0 and 1 are the hold, 2 the release, 3 and 4 the key, 5 the click.
    ASSERT_EQ(frames.size(), 6u);
    EXPECT_TRUE(frames[0].pointerPressed);
    EXPECT_TRUE(frames[0].pointerHeld);
    EXPECT_FLOAT_EQ(frames[0].mouseX, 0.5f);
    EXPECT_FLOAT_EQ(frames[0].mouseY, -1.0f);
    EXPECT_FALSE(frames[1].pointerPressed) << "only the first held frame is the press";
    EXPECT_TRUE(frames[2].pointerReleased);
    EXPECT_FALSE(frames[2].pointerHeld);
    EXPECT_EQ(frames[3].keysDown, std::vector<std::string>{"R"});
    EXPECT_TRUE(frames[4].keysDown.empty()) << "a key goes down once per step";
    EXPECT_EQ(frames[5].click, "VictoryScreen");
}

TEST(InputScriptTest, RecordingFormCarriesSeedAndFrameTimes) {
    const auto script =
        InputScript::Parse(R"({"seed": 7, "dt": 0.02, "steps": [{"frames": 3, "dt": 0.05}, {}]})", "rec.json");
    EXPECT_EQ(script.seed, 7u);
    EXPECT_EQ(script.TotalFrames(), 4);
    ScriptedInput input(script);
    // The first step's own dt of 0.05 wins over the script's 0.02 for its three frames. The empty
    // second step has none, so the fourth frame falls back to 0.02.
    EXPECT_FLOAT_EQ(*input.NextFrame().frameTime, 0.05f);
    input.NextFrame();
    input.NextFrame();
    EXPECT_FLOAT_EQ(*input.NextFrame().frameTime, 0.02f);
}

struct BadScript {
    const char* text;
    // A part of the message, not all of it, so a row may check just the place or just the reason.
    const char* expected;
};

class InputScriptRefusal : public ::testing::TestWithParam<BadScript> {};

TEST_P(InputScriptRefusal, NamesTheFileThePlaceAndTheReason) {
    try {
        InputScript::Parse(GetParam().text, "bad.json");
        FAIL() << "accepted " << GetParam().text;
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().expected), std::string::npos) << e.what();
        // Searching backwards from position 0 can match at the very start only, so this tests that
        // the message begins with the file name.
        EXPECT_EQ(std::string(e.what()).rfind("bad.json: ", 0), 0u) << e.what();
    }
}

// Paths start at $ for the root and use zero-based indices, so the second mouse value of the first
// step is $[0].mouse[1]. The value 1e300 there is valid JSON but far beyond the range of a float.
INSTANTIATE_TEST_SUITE_P(
    Table, InputScriptRefusal,
    ::testing::Values(BadScript{"[{\"frames\": 2", "invalid JSON"},
                      BadScript{"{\"steps\": 3}", "$.steps: must be an array"},
                      BadScript{"[{\"frames\": 0}]", "$[0].frames: must be a whole number"},
                      BadScript{"[{\"frames\": 1.5}]", "$[0].frames"},
                      BadScript{"[{\"hold\": 1}]", "$[0].hold: must be true or false"},
                      BadScript{"[{\"mouse\": [1]}]", "$[0].mouse: must be an array of two numbers"},
                      BadScript{"[{\"mouse\": [1, 1e300]}]", "$[0].mouse[1]: must be a finite number"},
                      BadScript{"[{\"jump\": true}]", "$[0].jump: unknown field"},
                      BadScript{"[{\"hold\": true, \"release\": true}]", "cannot both hold and release"},
                      BadScript{"[5]", "$[0]: a step must be an object"},
                      BadScript{"{\"seed\": -1, \"steps\": []}", "$.seed"}));

TEST(InputScriptTest, UnreadableFileIsRefused) {
    EXPECT_THROW(InputScript::Load("/nonexistent/script.json"), DataError);
}

}  // namespace
}  // namespace engine
