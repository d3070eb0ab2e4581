// thumbnail IN.png OUT.png WIDTH: writes IN scaled down to WIDTH pixels across (the aspect kept), for the
// screenshot gallery. Exit status 1 with the reason on a file it cannot read or write or a bad width.
#include <cstdio>
#include <exception>
#include <string>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#pragma GCC diagnostic pop

#include "engine/render/Image.hpp"

namespace {

engine::render::Image ReadPng(const std::string& path) {
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!pixels) throw std::runtime_error("cannot read the PNG file " + path + ": " + stbi_failure_reason());
    engine::render::Image image{width, height, {pixels, pixels + static_cast<std::size_t>(width) * height * 4}};
    stbi_image_free(pixels);
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: thumbnail IN.png OUT.png WIDTH\n");
        return 1;
    }
    try {
        std::size_t used = 0;
        const std::string widthText = argv[3];
        const int width = std::stoi(widthText, &used);
        if (used != widthText.size())
            throw std::invalid_argument("the width '" + widthText + "' is not a whole number");
        engine::render::WritePng(engine::render::Shrink(ReadPng(argv[1]), width), argv[2]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "thumbnail: %s\n", error.what());
        return 1;
    }
    return 0;
}
