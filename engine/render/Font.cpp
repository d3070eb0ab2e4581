/*
 * Loads a TrueType face through stb_truetype and answers metric and glyph questions about it.
 * Loading goes from a bounded read through a table check to stb's own setup, then takes the
 * vertical metrics and tests each drawable glyph against limits that depend on them. The measuring
 * methods return unscaled font units, while baking scales by the line height. A pair of such
 * faces, regular and bold, makes up the set that text drawing uses.
 */
#include "engine/render/Font.hpp"

#include <optional>
#include <string>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "engine/core/Errors.hpp"
#include "engine/render/TrueTypeCheck.hpp"
#include "engine/storage/SafeFile.hpp"

namespace engine::render {

// The constructor and the defaulted members stand here because stbtt_fontinfo is only
// forward-declared in the header, and unique_ptr needs the complete type to delete it.
Font::Font() : _info(std::make_unique<stbtt_fontinfo>()) {}
Font::Font(Font&&) noexcept = default;
Font& Font::operator=(Font&&) noexcept = default;
Font::~Font() = default;

namespace {

// Bounds on the glyphs the atlas bakes: the cost of a distance field grows with the bitmap's area times
// the outline's points, so a damaged glyph must not be allowed to take minutes.
constexpr int MaxOutlinePoints = 4096;
// With ascent 1900 and descent -500 the line height is 2400, so a glyph box may measure up to 9600
// font units on either side.
constexpr int MaxGlyphLineHeights = 4;

// The reason a drawable glyph is beyond the bounds, or nothing.
std::optional<std::string> CheckDrawableGlyphs(const stbtt_fontinfo& info, int lineHeight) {
    for (char32_t c = Font::FirstCodepoint; c <= Font::LastCodepoint; ++c) {
        const int glyph = stbtt_FindGlyphIndex(&info, static_cast<int>(c));
        stbtt_vertex* vertices = nullptr;
        const int points = stbtt_GetGlyphShape(&info, glyph, &vertices);
        // Only the point count is needed, so the outline is released here, ahead of the early
        // returns below.
        stbtt_FreeShape(&info, vertices);
        const std::string name = "the glyph '" + std::string(1, static_cast<char>(c)) + "'";
        if (points > MaxOutlinePoints)
            return name + " has " + std::to_string(points) + " outline points (at most " +
                   std::to_string(MaxOutlinePoints) + ")";
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        // A glyph without points, such as the space, has no box to measure and passes.
        if (points > 0 && stbtt_GetGlyphBox(&info, glyph, &x0, &y0, &x1, &y1) != 0 &&
            (x1 - x0 > MaxGlyphLineHeights * lineHeight || y1 - y0 > MaxGlyphLineHeights * lineHeight))
            return name + " is larger than " + std::to_string(MaxGlyphLineHeights) + " line heights";
    }
    return std::nullopt;
}

}  // namespace

Font Font::LoadFromFile(const std::filesystem::path& path) {
    // A bounded read of a regular file: a FIFO or a device in the fonts folder must not hang the start.
    auto read = storage::ReadWholeFile(path, MaxFileBytes);
    if (read.status == storage::FileRead::Status::Missing)
        throw DataError("Font " + path.string() + ": the file cannot be opened.");
    if (read.status == storage::FileRead::Status::Failed)
        throw DataError("Font " + path.string() + ": the file cannot be read (" + read.error + ").");
    const std::string& bytes = read.contents;
    Font font;
    // The array is zero-initialised, so one zero byte follows the contents; the table check is
    // given the real length without it.
    font._fileBytes = std::make_unique<std::uint8_t[]>(bytes.size() + 1);
    std::copy(bytes.begin(), bytes.end(), font._fileBytes.get());
    // This must come before stbtt_InitFont, because stb_truetype follows the offsets in the file
    // without checking them against its length.
    if (auto error = CheckTrueTypeTables({font._fileBytes.get(), bytes.size()}))
        throw DataError("Font " + path.string() + ": " + *error + ".");
    if (stbtt_InitFont(font._info.get(), font._fileBytes.get(), 0) == 0) {
        throw DataError("Font " + path.string() + ": not a TrueType font.");
    }
    stbtt_GetFontVMetrics(font._info.get(), &font._ascent, &font._descent, &font._lineGap);
    // ScaleForLineHeight divides by this difference: zero would give no finite scale and a
    // negative one would turn glyphs over.
    if (font._ascent <= font._descent) {
        throw DataError("Font " + path.string() + ": the face has no line height.");
    }
    if (auto error = CheckDrawableGlyphs(*font._info, font._ascent - font._descent))
        throw DataError("Font " + path.string() + ": " + *error + ".");
    return font;
}

char32_t Font::Drawable(char32_t codepoint) {
    return codepoint >= FirstCodepoint && codepoint <= LastCodepoint ? codepoint : FallbackCodepoint;
}

// With ascent 1900 and descent -500, a pixelSize of 24 gives 24 / 2400 = 0.01 pixels per font
// unit.
float Font::ScaleForLineHeight(float pixelSize) const {
    return pixelSize / static_cast<float>(_ascent - _descent);
}

float Font::Advance(char32_t codepoint) const {
    int advance = 0;
    int leftBearing = 0;
    stbtt_GetCodepointHMetrics(_info.get(), static_cast<int>(codepoint), &advance, &leftBearing);
    return static_cast<float>(advance);
}

float Font::Kerning(char32_t left, char32_t right) const {
    return static_cast<float>(
        stbtt_GetCodepointKernAdvance(_info.get(), static_cast<int>(left), static_cast<int>(right)));
}

// The outline is stored as 128 and each pixel outwards takes off 128 / padding: with padding 4
// that is 32, reaching 0 four pixels out. The padding is a divisor, so it must be above zero.
SdfBitmap Font::BakeSdf(char32_t codepoint, float pixelSize, int padding) const {
    SdfBitmap bitmap;
    unsigned char* pixels = stbtt_GetCodepointSDF(
        _info.get(), ScaleForLineHeight(pixelSize), static_cast<int>(codepoint), padding, 128,
        128.0f / static_cast<float>(padding), &bitmap.width, &bitmap.height, &bitmap.offsetX, &bitmap.offsetY);
    if (pixels == nullptr) {
        return {};
    }
    // The pixels are copied into the vector so that stb's own buffer can be freed right after.
    bitmap.pixels.assign(pixels,
                         pixels + static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height));
    stbtt_FreeSDF(pixels, nullptr);
    return bitmap;
}

FontSet FontSet::Load(const std::filesystem::path& directory) {
    return FontSet{Font::LoadFromFile(directory / "DejaVuSans.ttf"),
                   Font::LoadFromFile(directory / "DejaVuSans-Bold.ttf")};
}

std::filesystem::path FontSet::DefaultDirectory() {
    return std::filesystem::path(BARRAGE_SOURCE_DIR) / "assets" / "fonts";
}

}  // namespace engine::render
