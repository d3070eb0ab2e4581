#include "engine/render/Font.hpp"

#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "engine/core/Errors.hpp"

namespace engine::render {

Font::Font() : _info(std::make_unique<stbtt_fontinfo>()) {}
Font::Font(Font&&) noexcept = default;
Font& Font::operator=(Font&&) noexcept = default;
Font::~Font() = default;

Font Font::LoadFromFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw DataError("Font " + path.string() + ": the file cannot be opened.");
    }
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    Font font;
    font._fileBytes = std::make_unique<std::uint8_t[]>(bytes.size() + 1);
    std::copy(bytes.begin(), bytes.end(), font._fileBytes.get());
    const int offset = bytes.size() < 12 ? -1 : stbtt_GetFontOffsetForIndex(font._fileBytes.get(), 0);
    if (offset < 0 || stbtt_InitFont(font._info.get(), font._fileBytes.get(), offset) == 0) {
        throw DataError("Font " + path.string() + ": not a TrueType font.");
    }
    stbtt_GetFontVMetrics(font._info.get(), &font._ascent, &font._descent, &font._lineGap);
    if (font._ascent <= font._descent) {
        throw DataError("Font " + path.string() + ": the face has no line height.");
    }
    return font;
}

char32_t Font::Drawable(char32_t codepoint) {
    return codepoint >= FirstCodepoint && codepoint <= LastCodepoint ? codepoint : FallbackCodepoint;
}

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

SdfBitmap Font::BakeSdf(char32_t codepoint, float pixelSize, int padding) const {
    SdfBitmap bitmap;
    unsigned char* pixels = stbtt_GetCodepointSDF(
        _info.get(), ScaleForLineHeight(pixelSize), static_cast<int>(codepoint), padding, 128,
        128.0f / static_cast<float>(padding), &bitmap.width, &bitmap.height, &bitmap.offsetX, &bitmap.offsetY);
    if (pixels == nullptr) {
        return {};
    }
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
