/*
 * Bakes a distance field for every codepoint of the font range in both faces, packs the bitmaps in
 * rows and copies them into one single-channel image. The steps depend on each other: packing
 * needs all bitmap sizes, the image height is known only after packing, and texture coordinates
 * need that height. Lookups afterwards are plain array reads by face and codepoint.
 */
#include "engine/render/SdfGlyphAtlas.hpp"

#include <algorithm>
#include <cassert>

namespace engine::render {

SdfGlyphAtlas::SdfGlyphAtlas(const FontSet& fonts) {
    struct Baked {
        int face;
        std::size_t slot;
        SdfBitmap bitmap;
        int x = 0;
        int y = 0;
    };
    std::vector<Baked> baked;
    for (int face = 0; face < 2; ++face) {
        for (char32_t c = Font::FirstCodepoint; c <= Font::LastCodepoint; ++c) {
            baked.push_back({face, c - Font::FirstCodepoint, fonts.Face(face == 1).BakeSdf(c, BakeSize, Padding)});
        }
    }

    // Shelf packing with a pixel of gap, so that linear filtering never reaches a neighbour.
    int penX = 1;
    int shelfY = 1;
    int shelfHeight = 0;
    for (Baked& b : baked) {
        // A glyph without a bitmap takes no room, and its AtlasGlyph keeps the zero size that
        // makes IsBlank() true.
        if (b.bitmap.width == 0) {
            continue;
        }
        // The extra 1 keeps the last column free: a bitmap 40 wide still fits at penX 983 (983 +
        // 40 + 1 = 1024), but at 984 it starts a new shelf.
        if (penX + b.bitmap.width + 1 > AtlasWidth) {
            penX = 1;
            shelfY += shelfHeight + 1;
            shelfHeight = 0;
        }
        b.x = penX;
        b.y = shelfY;
        penX += b.bitmap.width + 1;
        shelfHeight = std::max(shelfHeight, b.bitmap.height);
    }
    _height = shelfY + shelfHeight + 1;
    _pixels.assign(static_cast<std::size_t>(AtlasWidth) * static_cast<std::size_t>(_height), 0);

    const glm::vec2 atlasSize(static_cast<float>(AtlasWidth), static_cast<float>(_height));
    for (const Baked& b : baked) {
        AtlasGlyph& glyph = _glyphs[static_cast<std::size_t>(b.face)][b.slot];
        if (b.bitmap.width == 0) {
            continue;
        }
        // Source rows are bitmap.width apart and atlas rows AtlasWidth apart, so each row is
        // copied on its own.
        for (int row = 0; row < b.bitmap.height; ++row) {
            std::copy_n(b.bitmap.pixels.begin() + row * b.bitmap.width, b.bitmap.width,
                        _pixels.begin() + (b.y + row) * AtlasWidth + b.x);
        }
        glyph.size = {static_cast<float>(b.bitmap.width), static_cast<float>(b.bitmap.height)};
        glyph.offset = {static_cast<float>(b.bitmap.offsetX), static_cast<float>(b.bitmap.offsetY)};
        glyph.uvMin = glm::vec2(static_cast<float>(b.x), static_cast<float>(b.y)) / atlasSize;
        glyph.uvMax = glyph.uvMin + glyph.size / atlasSize;
    }
}

const AtlasGlyph& SdfGlyphAtlas::Glyph(char32_t codepoint, bool bold) const {
    // Callers map the character through Font::Drawable first, as LayoutText does; the index below
    // relies on it.
    assert(Font::Drawable(codepoint) == codepoint && "SdfGlyphAtlas::Glyph needs a drawable codepoint");
    return _glyphs[bold ? 1 : 0][codepoint - Font::FirstCodepoint];
}

}  // namespace engine::render
