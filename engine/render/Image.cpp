/*
 * Reads, shrinks and saves RGBA8 pictures held as one row-major byte array. Shrinking and saving
 * first check that the byte count matches the size, because the code after that check indexes the
 * array or hands its raw pointer to stb without looking again. Shrinking works out the horizontal
 * and vertical coverage separately, then combines the two for each target pixel.
 */
#include "engine/render/Image.hpp"

#include <algorithm>
#include <cmath>
#include <string>

// The library's own initialisers trip -Wextra; its warnings are not ours to fix.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include "engine/core/Errors.hpp"

namespace engine::render {

glm::u8vec4 Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        throw IndexOutOfRangeError("Pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") lies outside a " +
                                   std::to_string(width) + " x " + std::to_string(height) + " image.");
    }
    // Widening before the multiplication keeps large images from overflowing int. In an image 3
    // wide, pixel (1, 2) starts at byte (2 * 3 + 1) * 4 = 28.
    const std::size_t offset =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {pixels[offset], pixels[offset + 1], pixels[offset + 2], pixels[offset + 3]};
}

namespace {

bool Consistent(const Image& image) {
    // The sign checks come first: a negative size cast to size_t would turn into a huge number.
    return image.width > 0 && image.height > 0 &&
           image.pixels.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
}

std::string SizeOf(const Image& image) {
    return std::to_string(image.width) + " x " + std::to_string(image.height) + " image holding " +
           std::to_string(image.pixels.size()) + " bytes";
}

// For each target column (or row), the source columns it covers and how much of each: target i spans
// source [i * scale, (i + 1) * scale).
struct Span {
    int first;
    std::vector<double> weights;
};

// The weights of one span add up to 1. Shrinking 5 columns to 2 gives a scale of 2.5: target 0
// starts at column 0 with weights 0.4, 0.4, 0.2, and target 1 starts at column 2 with 0.2, 0.4,
// 0.4, so column 2 is shared between them.
std::vector<Span> Spans(int source, int target) {
    const double scale = static_cast<double>(source) / target;
    std::vector<Span> spans(static_cast<std::size_t>(target));
    for (int i = 0; i < target; ++i) {
        const double from = i * scale, to = (i + 1) * scale;
        Span& span = spans[static_cast<std::size_t>(i)];
        span.first = static_cast<int>(from);
        // The test against `source` stops a `to` that rounding has pushed slightly past the end
        // from adding a column outside the image.
        for (int s = span.first; s < source && s < to; ++s)
            span.weights.push_back((std::min<double>(s + 1, to) - std::max<double>(s, from)) / scale);
    }
    return spans;
}

}  // namespace

Image Shrink(const Image& image, int width) {
    if (!Consistent(image)) throw ArgumentError("Cannot shrink a " + SizeOf(image) + ".");
    if (width < 1 || width > image.width)
        throw ArgumentError("Cannot shrink a " + std::to_string(image.width) + " pixels wide image to " +
                            std::to_string(width) + " pixels: the width must be from 1 to the image's.");
    // Rounds to the nearest row: 100 x 30 shrunk to 33 wide gives 9.9, so 10 rows. A very flat
    // image would round to 0 rows, hence the minimum of 1.
    const int height =
        std::max(1, static_cast<int>(std::lround(static_cast<double>(image.height) * width / image.width)));
    const std::vector<Span> columns = Spans(image.width, width), rows = Spans(image.height, height);
    Image shrunk{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    for (int y = 0; y < height; ++y) {
        const Span& row = rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < width; ++x) {
            const Span& column = columns[static_cast<std::size_t>(x)];
            double sum[4] = {0, 0, 0, 0};
            for (std::size_t j = 0; j < row.weights.size(); ++j)
                for (std::size_t i = 0; i < column.weights.size(); ++i) {
                    const glm::u8vec4 p = image.At(column.first + static_cast<int>(i), row.first + static_cast<int>(j));
                    // The product is the share of the target pixel that this source pixel covers.
                    // Alpha is averaged like the colour channels, without weighting colour by it.
                    const double w = row.weights[j] * column.weights[i];
                    for (int c = 0; c < 4; ++c) sum[c] += w * p[c];
                }
            std::uint8_t* out = &shrunk.pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            for (int c = 0; c < 4; ++c) out[c] = static_cast<std::uint8_t>(std::clamp(std::lround(sum[c]), 0L, 255L));
        }
    }
    return shrunk;
}

void WritePng(const Image& image, const std::filesystem::path& path) {
    if (!Consistent(image)) throw ArgumentError("Cannot write a " + SizeOf(image) + " as PNG.");
    // The last argument is the row stride in bytes, rows being tightly packed; stb reports failure
    // by returning 0.
    if (stbi_write_png(path.string().c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4) ==
        0) {
        throw ArgumentError("Cannot write the PNG file " + path.string() + ".");
    }
}

}  // namespace engine::render
