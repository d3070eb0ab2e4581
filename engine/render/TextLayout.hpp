// Lays out HUD text with the font metrics: UTF-8 in, pen positions out. '\n' starts a new line; each
// line is aligned on its own. Independent of any atlas, so the null back end measures text the same.
#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Font.hpp"
#include "engine/render/HudDrawList.hpp"

namespace engine::render {

struct PlacedGlyph {
    /// Always drawable (see Font::Drawable).
    char32_t codepoint;
    /// Pen position on the baseline, pixels.
    glm::vec2 pen;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    /// Width of the widest line; height pixelSize for one line plus a line advance for each more.
    glm::vec2 size{0.0f};
    /// Pixels per font unit.
    float scale = 0.0f;
};

/// Codepoints of `text`; malformed sequences become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

/// Glyph pens for `text` placed as HudText places it from `position`.
TextLayout LayoutText(const FontSet& fonts, std::string_view text, float pixelSize, bool bold, TextAlign align,
                      glm::vec2 position);

/// Size of `text` in pixels, as LayoutText lays it out.
glm::vec2 MeasureText(const FontSet& fonts, std::string_view text, float pixelSize, bool bold);

}  // namespace engine::render
