// TrueType faces for the HUD: metrics for laying out text and signed-distance glyph bitmaps for the
// atlas. Only printable basic Latin (U+0020..U+007E) is available; anything else shows as '?'.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

struct stbtt_fontinfo;

namespace engine::render {

/// A glyph as a signed distance field: 0.5 (128) on the outline, rising inside.
struct SdfBitmap {
    int width = 0;
    int height = 0;
    /// From the pen position on the baseline to the bitmap's top-left, pixels, y down.
    int offsetX = 0;
    int offsetY = 0;
    std::vector<std::uint8_t> pixels;
};

class Font {
public:
    static constexpr char32_t FirstCodepoint = U' ';
    static constexpr char32_t LastCodepoint = U'~';
    static constexpr char32_t FallbackCodepoint = U'?';

    /// Longer files are refused unread.
    static constexpr std::size_t MaxFileBytes = std::size_t{32} << 20;

    /// Throws DataError when the file is missing, is no TrueType font, is damaged or cut short, or has
    /// a drawable glyph too complex or too large to bake.
    static Font LoadFromFile(const std::filesystem::path& path);

    Font(Font&&) noexcept;
    Font& operator=(Font&&) noexcept;
    ~Font();

    /// The codepoint drawn for `codepoint`: itself when the face set has it, else the fallback.
    static char32_t Drawable(char32_t codepoint);

    /// Factor from font units to pixels for text whose line (ascent to descent) is `pixelSize` high.
    float ScaleForLineHeight(float pixelSize) const;
    /// Font units; descent is negative.
    float Ascent() const { return static_cast<float>(_ascent); }
    float Descent() const { return static_cast<float>(_descent); }
    float LineGap() const { return static_cast<float>(_lineGap); }
    /// Horizontal advance of a drawable codepoint, font units.
    float Advance(char32_t codepoint) const;
    /// Extra advance between two drawable codepoints, font units.
    float Kerning(char32_t left, char32_t right) const;

    /// Distance field of a drawable codepoint at a line height of `pixelSize`, `padding` pixels around
    /// the outline; the value falls by 128 / padding per pixel. Empty for blank glyphs (space).
    SdfBitmap BakeSdf(char32_t codepoint, float pixelSize, int padding) const;

private:
    Font();

    // The face info points into the file bytes, which therefore live on the heap and never move.
    std::unique_ptr<std::uint8_t[]> _fileBytes;
    std::unique_ptr<stbtt_fontinfo> _info;
    int _ascent = 0;
    int _descent = 0;
    int _lineGap = 0;
};

/// The two faces the HUD uses.
struct FontSet {
    Font regular;
    Font bold;

    /// Loads DejaVuSans.ttf and DejaVuSans-Bold.ttf from `directory`; throws DataError.
    static FontSet Load(const std::filesystem::path& directory);
    /// The fonts shipped with the game, under assets/fonts of the source tree.
    static std::filesystem::path DefaultDirectory();

    const Font& Face(bool isBold) const { return isBold ? bold : regular; }
};

}  // namespace engine::render
