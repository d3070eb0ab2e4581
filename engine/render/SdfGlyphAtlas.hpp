// Every drawable glyph of both HUD faces baked once as signed distance fields into one single-channel
// atlas, so text of any pixel size draws from the same texture with crisp edges.
#pragma once

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/render/Font.hpp"

namespace engine::render {

struct AtlasGlyph {
    /// Texture coordinates of the bitmap's corners, 0..1, v down.
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
    /// From the pen to the quad's top-left, and the quad's size, in pixels at the bake size.
    glm::vec2 offset{0.0f};
    glm::vec2 size{0.0f};

    bool IsBlank() const { return size.x <= 0.0f || size.y <= 0.0f; }
};

class SdfGlyphAtlas {
public:
    /// Line height the glyphs are baked at, pixels.
    static constexpr float BakeSize = 48.0f;
    /// Pixels of distance field around each outline at the bake size.
    static constexpr int Padding = 6;

    explicit SdfGlyphAtlas(const FontSet& fonts);

    /// `codepoint` must be drawable (see Font::Drawable).
    const AtlasGlyph& Glyph(char32_t codepoint, bool bold) const;

    int Width() const { return AtlasWidth; }
    int Height() const { return _height; }
    /// Width * height bytes, top row first.
    const std::vector<std::uint8_t>& Pixels() const { return _pixels; }

private:
    static constexpr std::size_t GlyphCount = Font::LastCodepoint - Font::FirstCodepoint + 1;

    static constexpr int AtlasWidth = 1024;

    int _height = 0;
    std::vector<std::uint8_t> _pixels;
    std::array<std::array<AtlasGlyph, GlyphCount>, 2> _glyphs{};
};

}  // namespace engine::render
