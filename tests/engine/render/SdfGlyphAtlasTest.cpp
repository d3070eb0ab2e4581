#include <gtest/gtest.h>

#include "engine/render/SdfGlyphAtlas.hpp"

namespace engine::render {
namespace {

class SdfGlyphAtlasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        _fonts = new FontSet(FontSet::Load(FontSet::DefaultDirectory()));
        _atlas = new SdfGlyphAtlas(*_fonts);
    }
    static void TearDownTestSuite() {
        delete _atlas;
        delete _fonts;
    }

    // The atlas value at a point of the glyph given in 0..1 across its bitmap.
    static int ValueAt(const AtlasGlyph& glyph, float u, float v) {
        const float x = (glyph.uvMin.x + (glyph.uvMax.x - glyph.uvMin.x) * u) * static_cast<float>(_atlas->Width());
        const float y = (glyph.uvMin.y + (glyph.uvMax.y - glyph.uvMin.y) * v) * static_cast<float>(_atlas->Height());
        return _atlas->Pixels()[static_cast<std::size_t>(y) * static_cast<std::size_t>(_atlas->Width()) +
                                static_cast<std::size_t>(x)];
    }

    static inline FontSet* _fonts = nullptr;
    static inline SdfGlyphAtlas* _atlas = nullptr;
};

TEST_F(SdfGlyphAtlasTest, EveryVisibleGlyphHasItsOwnPlace) {
    ASSERT_EQ(_atlas->Pixels().size(), static_cast<std::size_t>(_atlas->Width() * _atlas->Height()));
    std::vector<const AtlasGlyph*> placed;
    for (const bool bold : {false, true}) {
        for (char32_t c = U'!'; c <= U'~'; ++c) {
            const AtlasGlyph& glyph = _atlas->Glyph(c, bold);
            ASSERT_FALSE(glyph.IsBlank()) << static_cast<char>(c);
            EXPECT_GE(glyph.uvMin.x, 0.0f);
            EXPECT_GE(glyph.uvMin.y, 0.0f);
            EXPECT_LE(glyph.uvMax.x, 1.0f);
            EXPECT_LE(glyph.uvMax.y, 1.0f);
            placed.push_back(&glyph);
        }
    }
    for (std::size_t i = 0; i < placed.size(); ++i) {
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            const bool apart = placed[i]->uvMax.x <= placed[j]->uvMin.x || placed[j]->uvMax.x <= placed[i]->uvMin.x ||
                               placed[i]->uvMax.y <= placed[j]->uvMin.y || placed[j]->uvMax.y <= placed[i]->uvMin.y;
            ASSERT_TRUE(apart) << "glyphs " << i << " and " << j << " overlap";
        }
    }
    EXPECT_TRUE(_atlas->Glyph(U' ', false).IsBlank());
}

TEST_F(SdfGlyphAtlasTest, DistanceFieldIsInsideOnTheStrokeAndOutsideAtTheRim) {
    // The middle of an 'l' stroke is inside the outline (above 128); the padded border is outside.
    const AtlasGlyph& bar = _atlas->Glyph(U'l', false);
    EXPECT_GT(ValueAt(bar, 0.5f, 0.5f), 128);
    EXPECT_LT(ValueAt(bar, 0.02f, 0.5f), 100);
    EXPECT_LT(ValueAt(bar, 0.5f, 0.02f), 100);
    // The centre of an 'O' is its hole.
    EXPECT_LT(ValueAt(_atlas->Glyph(U'O', false), 0.5f, 0.5f), 128);
}

TEST_F(SdfGlyphAtlasTest, GlyphsHangFromTheBaseline) {
    // Offsets are from the pen on the baseline, y down: capitals rise above it, 'p' reaches below.
    const AtlasGlyph& capital = _atlas->Glyph(U'H', false);
    EXPECT_LT(capital.offset.y, -SdfGlyphAtlas::BakeSize * 0.5f);
    const AtlasGlyph& descender = _atlas->Glyph(U'p', false);
    EXPECT_GT(descender.offset.y + descender.size.y, static_cast<float>(SdfGlyphAtlas::Padding) + 2.0f);
    EXPECT_GT(_atlas->Glyph(U'H', true).size.x, capital.size.x);
}

}  // namespace
}  // namespace engine::render
