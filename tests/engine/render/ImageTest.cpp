/*
 * Tests reading, saving and shrinking of RGBA images held in memory. Gradient and Filled build the
 * input; results are compared with At, with a second decoder for the PNG file, or with means
 * worked out by hand. Images whose pixel data does not fit their size must be refused with
 * ArgumentError.
 */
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

// Gives neighbouring pixels different bytes, so that swapped rows, columns or channels show up:
// (4, 2) is 80, 80, 6, 251. Keep x up to 12 and y up to 6, or the casts wrap.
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
    // Column 5 is one past the end of a row. Without a check on x it could quietly read the start
    // of the next row.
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
    // Asks for four channels so that the layout matches Image::pixels whatever the file holds. The
    // buffer belongs to stb and must go back through stbi_image_free.
    stbi_uc* decoded = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
    ASSERT_NE(decoded, nullptr) << stbi_failure_reason();
    EXPECT_EQ(width, 7);
    EXPECT_EQ(height, 4);
    EXPECT_TRUE(std::equal(image.pixels.begin(), image.pixels.end(), decoded));
    stbi_image_free(decoded);
}

TEST(Image, WritePngRefusesInconsistentImagesAndUnwritablePaths) {
    // One byte short: 3 by 3 pixels need 36 bytes and 35 remain.
    Image short_ = Gradient(3, 3);
    short_.pixels.pop_back();
    const std::filesystem::path folder(::testing::TempDir());
    EXPECT_THROW(WritePng(short_, folder / "short.png"), ArgumentError);
    EXPECT_THROW(WritePng(Image{}, folder / "empty.png"), ArgumentError);
    // The folder is missing and WritePng is expected to throw, not to create it.
    EXPECT_THROW(WritePng(Gradient(2, 2), folder / "no-such-folder" / "x.png"), ArgumentError);
}

Image Filled(int width, int height, glm::u8vec4 colour) {
    Image image{width, height, {}};
    for (int i = 0; i < width * height; ++i)
        image.pixels.insert(image.pixels.end(), {colour.x, colour.y, colour.z, colour.w});
    return image;
}

TEST(Image, ShrinkAveragesTheBlockEachPixelCovers) {
    // Halving: each pixel is the mean of a 2 x 2 block.
    const Image image = Gradient(4, 2);
    const Image half = Shrink(image, 2);
    ASSERT_EQ(half.width, 2);
    ASSERT_EQ(half.height, 1);
    for (int x = 0; x < 2; ++x)
        for (int c = 0; c < 4; ++c) {
            // The + 2 rounds to nearest. For x = 0 the first channel is (0 + 20 + 0 + 20 + 2) / 4
            // = 10.
            const int mean = (image.At(2 * x, 0)[c] + image.At(2 * x + 1, 0)[c] + image.At(2 * x, 1)[c] +
                              image.At(2 * x + 1, 1)[c] + 2) /
                             4;
            EXPECT_NEAR(half.At(x, 0)[c], mean, 1) << "pixel " << x << " channel " << c;
        }
}

TEST(Image, ShrinkByAnUnevenFactorWeighsThePixelsItSplits) {
    struct Case {
        const char* name;
        int width, height, target, expectedHeight;
    };
    // The height follows the width's scale, rounded to nearest: 844 * 180 / 390 is 389.5 and gives
    // 390. ToOne would round 0.29 down to nothing, so the height is kept at 1 or more.
    for (const Case c : {Case{"ThreeToTwo", 3, 3, 2, 2}, Case{"Landscape", 1280, 720, 480, 270},
                         Case{"Upright", 390, 844, 180, 390}, Case{"Same", 5, 4, 5, 4}, Case{"ToOne", 7, 2, 1, 1}}) {
        SCOPED_TRACE(c.name);
        // A flat colour stays that colour whatever the weights, and so does a half-and-half mean.
        const Image flat = Shrink(Filled(c.width, c.height, {10, 200, 60, 255}), c.target);
        EXPECT_EQ(flat.width, c.target);
        EXPECT_EQ(flat.height, c.expectedHeight);
        for (int y = 0; y < flat.height; ++y)
            for (int x = 0; x < flat.width; ++x) ASSERT_EQ(flat.At(x, y), glm::u8vec4(10, 200, 60, 255));
    }
    // Three columns 0, 90, 180 into two: the middle one splits half and half.
    Image columns{3, 1, {0, 0, 0, 255, 90, 90, 90, 255, 180, 180, 180, 255}};
    // Each new pixel covers 1.5 old ones.
    const Image two = Shrink(columns, 2);
    EXPECT_EQ(two.At(0, 0).x, 30);   // (0 + 0.5 * 90) / 1.5
    EXPECT_EQ(two.At(1, 0).x, 150);  // (0.5 * 90 + 180) / 1.5
}

// The target width must be from 1 to the image's own width: 0 and enlarging from 4 to 5 both
// throw, while an equal width is accepted in the test above.
TEST(Image, ShrinkRefusesWidthsOutsideTheImageAndInconsistentImages) {
    EXPECT_THROW(Shrink(Gradient(4, 4), 0), ArgumentError);
    EXPECT_THROW(Shrink(Gradient(4, 4), 5), ArgumentError);
    Image broken = Gradient(3, 3);
    broken.pixels.pop_back();
    EXPECT_THROW(Shrink(broken, 2), ArgumentError);
}

}  // namespace
}  // namespace engine::render
