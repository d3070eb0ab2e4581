/*
 * Turns UTF-8 text into glyph pens and a total size. LayoutText decodes the text, walks it once to
 * place glyphs from x = 0 on each line and record line widths, then makes a second pass to align
 * each line and move it to its baseline. The second pass is needed because a line's width is known
 * only at its end. MeasureText runs the same layout and keeps only the size, so measured and drawn
 * text agree.
 */
#include "engine/render/TextLayout.hpp"

#include <algorithm>

namespace engine::render {

namespace {

constexpr char32_t ReplacementCharacter = 0xFFFD;

// The end is not stored: a line runs up to the next line's firstGlyph, or to the last glyph.
struct Line {
    std::size_t firstGlyph;
    float width;
};

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string result;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t codepoint = 0;
        // The lead byte gives the sequence length and the top bits. For C3 A9, C3 gives length 2
        // and the value 3, then A9 adds its low six bits: (3 << 6) | 0x29 = 0xE9.
        if (lead < 0x80) {
            length = 1;
            codepoint = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codepoint = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codepoint = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codepoint = lead & 0x07;
        }
        // Length stays 0 for a byte that cannot lead a sequence. The size test keeps a sequence
        // cut off at the end of the text from being read past it.
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            codepoint = (codepoint << 6) | (next & 0x3F);
        }
        if (valid) {
            result.push_back(codepoint);
            i += static_cast<std::size_t>(length);
        } else {
            // Skip only the lead byte so that the next well-formed character still decodes.
            result.push_back(ReplacementCharacter);
            ++i;
        }
    }
    return result;
}

TextLayout LayoutText(const FontSet& fonts, std::string_view text, float pixelSize, bool bold, TextAlign align,
                      glm::vec2 position) {
    const Font& font = fonts.Face(bold);
    TextLayout layout;
    layout.scale = font.ScaleForLineHeight(pixelSize);
    const float lineAdvance = (font.Ascent() - font.Descent() + font.LineGap()) * layout.scale;

    // Starting with one line means empty text still measures one line high, with width 0.
    std::vector<Line> lines{{0, 0.0f}};
    float penX = 0.0f;
    char32_t previous = 0;
    for (const char32_t raw : DecodeUtf8(text)) {
        // A newline places no glyph. Clearing previous stops kerning between the last character of
        // one line and the first of the next.
        if (raw == U'\n') {
            lines.back().width = penX;
            lines.push_back({layout.glyphs.size(), 0.0f});
            penX = 0.0f;
            previous = 0;
            continue;
        }
        // Mapped before kerning and advance are looked up, so the spacing belongs to the glyph
        // that is drawn.
        const char32_t codepoint = Font::Drawable(raw);
        if (previous != 0) {
            penX += font.Kerning(previous, codepoint) * layout.scale;
        }
        layout.glyphs.push_back({codepoint, {penX, 0.0f}});
        penX += font.Advance(codepoint) * layout.scale;
        previous = codepoint;
    }
    lines.back().width = penX;

    const float baseline = font.Ascent() * layout.scale;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const float alignShift = align == TextAlign::Left     ? 0.0f
                                 : align == TextAlign::Centre ? -lines[l].width * 0.5f
                                                              : -lines[l].width;
        // For an empty line the end equals firstGlyph, so the loop moves nothing, yet the line
        // still counts towards the height.
        const std::size_t end = l + 1 < lines.size() ? lines[l + 1].firstGlyph : layout.glyphs.size();
        for (std::size_t g = lines[l].firstGlyph; g < end; ++g) {
            layout.glyphs[g].pen += position + glm::vec2(alignShift, baseline + static_cast<float>(l) * lineAdvance);
        }
        layout.size.x = std::max(layout.size.x, lines[l].width);
    }
    layout.size.y = pixelSize + static_cast<float>(lines.size() - 1) * lineAdvance;
    return layout;
}

glm::vec2 MeasureText(const FontSet& fonts, std::string_view text, float pixelSize, bool bold) {
    return LayoutText(fonts, text, pixelSize, bold, TextAlign::Left, {0.0f, 0.0f}).size;
}

}  // namespace engine::render
