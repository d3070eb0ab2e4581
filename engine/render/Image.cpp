#include "engine/render/Image.hpp"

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
    const std::size_t offset =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {pixels[offset], pixels[offset + 1], pixels[offset + 2], pixels[offset + 3]};
}

void WritePng(const Image& image, const std::filesystem::path& path) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
        throw ArgumentError("Cannot write a " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                            " image holding " + std::to_string(image.pixels.size()) + " bytes as PNG.");
    }
    if (stbi_write_png(path.string().c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4) ==
        0) {
        throw ArgumentError("Cannot write the PNG file " + path.string() + ".");
    }
}

}  // namespace engine::render
