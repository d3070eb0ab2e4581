#include <gtest/gtest.h>

#include <filesystem>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#pragma GCC diagnostic pop

#include "engine/core/Errors.hpp"
#include "engine/render/Image.hpp"

namespace engine::render {
namespace {

Image Gradient(int width, int height) {
    Image image{width, height, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.pixels.insert(image.pixels.end(),
                                {static_cast<std::uint8_t>(x * 20), static_cast<std::uint8_t>(y * 40),
                                 static_cast<std::uint8_t>(x + y), static_cast<std::uint8_t>(255 - x)});
        }
    }
    return image;
}

TEST(Image, AtReadsRowsFromTheTop) {
    const Image image = Gradient(5, 3);
    EXPECT_EQ(image.At(0, 0), glm::u8vec4(0, 0, 0, 255));
    EXPECT_EQ(image.At(4, 2), glm::u8vec4(80, 80, 6, 251));
    EXPECT_THROW(image.At(5, 0), IndexOutOfRangeError);
    EXPECT_THROW(image.At(0, -1), IndexOutOfRangeError);
}

TEST(Image, PngRoundTripsEveryPixel) {
    const Image image = Gradient(7, 4);
    const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / "image_round_trip.png";
    WritePng(image, path);

    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* decoded = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
    ASSERT_NE(decoded, nullptr) << stbi_failure_reason();
    EXPECT_EQ(width, 7);
    EXPECT_EQ(height, 4);
    EXPECT_TRUE(std::equal(image.pixels.begin(), image.pixels.end(), decoded));
    stbi_image_free(decoded);
}

TEST(Image, WritePngRefusesInconsistentImagesAndUnwritablePaths) {
    Image short_ = Gradient(3, 3);
    short_.pixels.pop_back();
    const std::filesystem::path folder(::testing::TempDir());
    EXPECT_THROW(WritePng(short_, folder / "short.png"), ArgumentError);
    EXPECT_THROW(WritePng(Image{}, folder / "empty.png"), ArgumentError);
    EXPECT_THROW(WritePng(Gradient(2, 2), folder / "no-such-folder" / "x.png"), ArgumentError);
}

}  // namespace
}  // namespace engine::render
