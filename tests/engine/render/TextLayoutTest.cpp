/*
 * Checks the way from UTF-8 bytes to placed glyphs: decoding into codepoints, measuring, line
 * breaking, alignment and the loading of the fonts beneath it. Layout tests share one FontSet that
 * is loaded when a suite starts and freed when it ends. Expectations are mostly relations between
 * measurements, such as twice the size giving twice the width, so they do not depend on exact font
 * metrics. Loading failures are provoked with files written to a temporary folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/Errors.hpp"
#include "engine/render/TextLayout.hpp"

namespace engine::render {
namespace {

struct Utf8Case {
    const char* name;
    std::string text;
    std::u32string expected;
};

class Utf8Decoding : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Decoding, YieldsCodepoints) {
    EXPECT_EQ(DecodeUtf8(GetParam().text), GetParam().expected);
}

// Some literals are split because a hex escape swallows every hex digit after it: "\xAC5" would be
// a single escape. Each malformed sequence here becomes one U+FFFD, and decoding resumes at the
// first byte that does not belong to it, so the "(" after a lone \xE2 survives.
INSTANTIATE_TEST_SUITE_P(TextLayout, Utf8Decoding,
                         ::testing::Values(Utf8Case{"Ascii", "Level 1", U"Level 1"},
                                           Utf8Case{"TwoBytes", "caf\xC3\xA9", U"caf\u00E9"},
                                           Utf8Case{"ThreeBytes",
                                                    "\xE2\x82\xAC"
                                                    "5",
                                                    U"\u20AC5"},
                                           Utf8Case{"FourBytes", "\xF0\x9F\x8E\xAF!", U"\U0001F3AF!"},
                                           Utf8Case{"TruncatedAtTheEnd", "ab\xC3", U"ab\uFFFD"},
                                           Utf8Case{"StrayContinuation",
                                                    "a\x80"
                                                    "b",
                                                    U"a\uFFFDb"},
                                           Utf8Case{"LeadWithoutContinuation", "\xE2(x", U"\uFFFD(x"},
                                           Utf8Case{"Empty", "", U""}),
                         [](const ::testing::TestParamInfo<Utf8Case>& info) { return info.param.name; });

// Loading fonts once per suite saves doing it for each test. TextAlignment inherits this set-up
// and is a suite of its own, so the fonts are loaded again for it into the same pointer.
class TextLayoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { _fonts = new FontSet(FontSet::Load(FontSet::DefaultDirectory())); }
    static void TearDownTestSuite() {
        delete _fonts;
        // The pointer outlives the suite, so it is cleared instead of being left pointing at freed
        // fonts.
        _fonts = nullptr;
    }

    static glm::vec2 Measure(std::string_view text, float size = 20.0f, bool bold = false) {
        return MeasureText(*_fonts, text, size, bold);
    }

    static inline FontSet* _fonts = nullptr;
};

TEST_F(TextLayoutTest, OneLineIsAsHighAsThePixelSize) {
    EXPECT_FLOAT_EQ(Measure("Level 1", 20.0f).y, 20.0f);
    // Empty text still occupies one line in height, though it has no width.
    EXPECT_FLOAT_EQ(Measure("", 20.0f).y, 20.0f);
    EXPECT_FLOAT_EQ(Measure("", 20.0f).x, 0.0f);
}

TEST_F(TextLayoutTest, WidthAddsUpAndScalesWithSize) {
    const float one = Measure("W").x;
    EXPECT_GT(one, 0.0f);
    // Holds as long as a W is not kerned against another W; the tolerance leaves room for rounding
    // over four advances.
    EXPECT_NEAR(Measure("WWWW").x, 4.0f * one, 0.05f);
    EXPECT_NEAR(Measure("Level 1", 40.0f).x, 2.0f * Measure("Level 1", 20.0f).x, 0.01f);
    EXPECT_GT(Measure("Level 1", 20.0f, true).x, Measure("Level 1", 20.0f, false).x);
    EXPECT_GT(Measure("W").x, Measure("i").x);
}

TEST_F(TextLayoutTest, KerningTightensPairsThatNeedIt) {
    // DejaVu kerns "AV"; laid out together the pair is narrower than its letters apart.
    EXPECT_LT(Measure("AV").x, Measure("A").x + Measure("V").x - 0.1f);
}

TEST_F(TextLayoutTest, CharactersOutsideBasicLatinShowAsQuestionMarks) {
    // The two bytes of the accented letter form one codepoint, so they must cost one question mark
    // and not two.
    EXPECT_FLOAT_EQ(Measure("caf\xC3\xA9").x, Measure("caf?").x);
    // Three bytes of a currency sign and a tab make two glyphs. The tab gets no special treatment
    // as white space.
    const TextLayout layout = LayoutText(*_fonts, "\xE2\x82\xAC\t", 20.0f, false, TextAlign::Left, {});
    ASSERT_EQ(layout.glyphs.size(), 2u);
    EXPECT_EQ(layout.glyphs[0].codepoint, U'?');
    EXPECT_EQ(layout.glyphs[1].codepoint, U'?');
}

TEST_F(TextLayoutTest, NewLinesStackLinesAndTheWidestSetsTheWidth) {
    const glm::vec2 single = Measure("Game over");
    const glm::vec2 two = Measure("Game over\nR");
    EXPECT_FLOAT_EQ(two.x, single.x);
    // The second line adds at least a full pixel size of height, so lines cannot overlap.
    EXPECT_GT(two.y, 2.0f * single.y - 0.01f);
    const TextLayout layout = LayoutText(*_fonts, "A\nB", 20.0f, false, TextAlign::Left, {0.0f, 0.0f});
    ASSERT_EQ(layout.glyphs.size(), 2u);
    EXPECT_FLOAT_EQ(layout.glyphs[0].pen.x, layout.glyphs[1].pen.x);
    // The distance between baselines must equal the height a further line adds to the measurement,
    // which keeps measuring and layout in step. Both use size 20.
    EXPECT_NEAR(layout.glyphs[1].pen.y - layout.glyphs[0].pen.y, two.y - single.y, 1e-4f);
}

TEST_F(TextLayoutTest, PensSitOnTheBaselineBelowThePosition) {
    const TextLayout layout = LayoutText(*_fonts, "Hi", 30.0f, false, TextAlign::Left, {10.0f, 50.0f});
    ASSERT_EQ(layout.glyphs.size(), 2u);
    EXPECT_FLOAT_EQ(layout.glyphs[0].pen.x, 10.0f);
    // The baseline lies between the top and the bottom of the line box.
    EXPECT_GT(layout.glyphs[0].pen.y, 50.0f + 15.0f);
    // The position is the top of the line box, so at size 30 the baseline falls between 65 and 80:
    // in the lower half, yet above the bottom edge.
    EXPECT_LT(layout.glyphs[0].pen.y, 50.0f + 30.0f);
    EXPECT_GT(layout.glyphs[1].pen.x, 10.0f);
}

struct AlignCase {
    const char* name;
    TextAlign align;
    float startFromPosition;  // in multiples of the line width
};

// Takes WithParamInterface and not TestWithParam, which would bring in a second ::testing::Test
// base beside the one inherited from the fixture.
class TextAlignment : public TextLayoutTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignment, PlacesEachLineAroundThePosition) {
    const glm::vec2 position{200.0f, 10.0f};
    const TextLayout layout = LayoutText(*_fonts, "Restart\nOK", 24.0f, true, GetParam().align, position);
    const float restartWidth = MeasureText(*_fonts, "Restart", 24.0f, true).x;
    const float okWidth = MeasureText(*_fonts, "OK", 24.0f, true).x;
    // Seven letters and two: the line break produces no glyph, so index 7 is the O that starts the
    // second line.
    ASSERT_EQ(layout.glyphs.size(), 9u);
    EXPECT_NEAR(layout.glyphs[0].pen.x, position.x + GetParam().startFromPosition * restartWidth, 1e-3f);
    // Each line is shifted by its own width. Centred at x = 200, the short line starts at 200 less
    // half of okWidth, not half of the longer line.
    EXPECT_NEAR(layout.glyphs[7].pen.x, position.x + GetParam().startFromPosition * okWidth, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(TextLayout, TextAlignment,
                         ::testing::Values(AlignCase{"Left", TextAlign::Left, 0.0f},
                                           AlignCase{"Centre", TextAlign::Centre, -0.5f},
                                           AlignCase{"Right", TextAlign::Right, -1.0f}),
                         [](const ::testing::TestParamInfo<AlignCase>& info) { return info.param.name; });

TEST(FontSet, RefusesMissingAndBrokenFonts) {
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "broken-fonts";
    std::filesystem::create_directories(folder);
    EXPECT_THROW(FontSet::Load(folder), DataError);
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // Load reads it.
    std::ofstream(folder / "DejaVuSans.ttf") << "not a font at all";
    // The bold font is genuine, so the failure below can come only from the regular one.
    // Overwriting lets the test run again in a folder that an earlier run filled.
    std::filesystem::copy_file(FontSet::DefaultDirectory() / "DejaVuSans-Bold.ttf", folder / "DejaVuSans-Bold.ttf",
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_THROW(FontSet::Load(folder), DataError);
    // Truncating leaves a file of zero bytes, a separate case from wrong content because there is
    // no header to read at all.
    std::ofstream(folder / "DejaVuSans.ttf", std::ios::trunc);
    EXPECT_THROW(FontSet::Load(folder), DataError);
}

}  // namespace
}  // namespace engine::render
