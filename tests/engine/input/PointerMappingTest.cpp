// Pointer movement to axes: the aim travel (axis x frame time) of a drag depends only on the share of
// the screen height dragged, and the axes are exactly zero when nothing moved or nothing can be mapped.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/PointerMapping.hpp"

namespace engine {
namespace {

struct DragCase {
    float frameTime;
    float screenHeight;
};

TEST(PointerMappingTest, DraggingHalfTheScreenGivesTheSameTravelAtAnyFrameRateAndScreenSize) {
    const DragCase cases[] = {{1.0f / 30.0f, 720.0f},
                              {1.0f / 60.0f, 720.0f},
                              {1.0f / 144.0f, 720.0f},
                              {1.0f / 60.0f, 1080.0f},
                              {0.042f, 2400.0f}};
    glm::vec2 reference{0.0f};
    for (const DragCase& c : cases) {
        // Half the height down and a quarter of it to the left, over a third of a second.
        const int frames = static_cast<int>(std::lround((1.0f / 3.0f) / c.frameTime));
        const glm::vec2 perFrame = glm::vec2(-0.25f, 0.5f) * c.screenHeight / static_cast<float>(frames);
        glm::vec2 travel{0.0f};
        for (int i = 0; i < frames; ++i)
            travel += PointerMapping::Axes(perFrame, c.frameTime, c.screenHeight) * c.frameTime;
        if (reference == glm::vec2(0.0f)) reference = travel;
        EXPECT_NEAR(travel.x, reference.x, 1e-4f) << c.frameTime << " s, " << c.screenHeight << " px";
        EXPECT_NEAR(travel.y, reference.y, 1e-4f) << c.frameTime << " s, " << c.screenHeight << " px";
    }
    EXPECT_LT(reference.x, 0.0f);
    EXPECT_LT(reference.y, 0.0f) << "down the screen is a negative Mouse Y";
}

TEST(PointerMappingTest, AxesAreExactlyZeroWhenNothingMovedOrNothingCanBeMapped) {
    EXPECT_EQ(PointerMapping::Axes({0, 0}, 1.0f / 60.0f, 720.0f), glm::vec2(0.0f));
    EXPECT_EQ(PointerMapping::Axes({12, 0}, 1.0f / 60.0f, 720.0f).y, 0.0f);
    EXPECT_EQ(PointerMapping::Axes({0, 12}, 1.0f / 60.0f, 720.0f).x, 0.0f);
    const DragCase unmappable[] = {{0.0f, 720.0f}, {-0.01f, 720.0f}, {1.0f / 60.0f, 0.0f}, {NAN, 720.0f}};
    for (const DragCase& c : unmappable)
        EXPECT_EQ(PointerMapping::Axes({12, -7}, c.frameTime, c.screenHeight), glm::vec2(0.0f))
            << c.frameTime << " s, " << c.screenHeight << " px";
}

}  // namespace
}  // namespace engine
