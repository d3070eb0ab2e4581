// An RGBA8 picture, top row first, as read back from a frame; shrinking it and writing it as PNG.
#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/gtc/type_precision.hpp>
#include <vector>

namespace engine::render {

struct Image {
    int width = 0;
    int height = 0;
    /// width * height * 4 bytes, rows top to bottom.
    std::vector<std::uint8_t> pixels;

    /// The pixel at column x, row y (0 is the top row). Throws IndexOutOfRangeError outside the image.
    glm::u8vec4 At(int x, int y) const;
};

/// `image` scaled down to `width` pixels across (the height keeping the aspect, at least 1), each pixel
/// the area-weighted mean of the pixels it covers. Throws ArgumentError for a width below 1 or above the
/// image's, or an image whose pixel count disagrees with its size.
Image Shrink(const Image& image, int width);

/// Throws ArgumentError for an image whose pixel count disagrees with its size, or when the file
/// cannot be written.
void WritePng(const Image& image, const std::filesystem::path& path);

}  // namespace engine::render
