/*
 * Checks which point lights are chosen for a viewer, and the matrix that maps a world region into
 * a directional light's shadow map. The selection tests build small light lists and compare the
 * returned indices in order, so both membership and ranking are pinned down. The shadow tests push
 * world points through the matrix and look at the resulting clip coordinates, once per light
 * direction for the coverage test. No state is shared between tests.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Errors.hpp"
#include "engine/render/Lights.hpp"

namespace engine::render {
namespace {

// The defaults make lights equal in intensity and range, so a test that passes only positions
// ranks them by distance alone. The other fields keep their PointLight defaults.
PointLight At(glm::vec3 position, float intensity = 1.0f, float range = 5.0f) {
    PointLight light;
    light.position = position;
    light.intensity = intensity;
    light.range = range;
    return light;
}

TEST(SelectPointLights, KeepsTheEightThatCountMost) {
    std::vector<PointLight> lights;
    for (int i = 0; i < 12; ++i) {
        lights.push_back(At({static_cast<float>(i) * 3.0f, 0.0f, 0.0f}));
    }
    // The lights stand at x = 0, 3, 6 up to 33. With the default limit, eight survive, and the
    // last of them is at x = 21, far past its range of 5, so being out of range does not exclude a
    // light.
    const std::vector<std::size_t> selected = SelectPointLights(lights, {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(selected, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST(SelectPointLights, SkipsDisabledAndDarkLights) {
    std::vector<PointLight> lights{At({0, 0, 0}), At({1, 0, 0}, 0.0f), At({2, 0, 0})};
    lights[0].enabled = false;
    // The result holds indices into the input list, not into the filtered one, so the sole
    // survivor is 2 and not 0.
    EXPECT_EQ(SelectPointLights(lights, {}), (std::vector<std::size_t>{2}));
}

TEST(SelectPointLights, WeighsIntensityAgainstDistance) {
    // A bright light far away loses to a dim one at the viewer; a bright one at the same distance wins.
    const std::vector<PointLight> lights{At({50, 0, 0}, 4.0f), At({0, 0, 0}, 0.5f), At({0, 0, 1}, 2.0f)};
    // Intensity 2 at one unit outranks 0.5 at no distance, and intensity 4 at fifty units comes
    // last.
    EXPECT_EQ(SelectPointLights(lights, {}, 3), (std::vector<std::size_t>{2, 1, 0}));
    EXPECT_EQ(SelectPointLights(lights, {}, 1), (std::vector<std::size_t>{2}));
}

TEST(SelectPointLights, TiesKeepCreationOrder) {
    const std::vector<PointLight> lights{At({1, 0, 0}), At({-1, 0, 0}), At({0, 1, 0})};
    // All three are one unit away, so the limit of 2 cuts through a tie and must drop the last
    // index.
    EXPECT_EQ(SelectPointLights(lights, {}, 2), (std::vector<std::size_t>{0, 1}));
}

struct ShadowCase {
    const char* name;
    glm::vec3 direction;
};

class ShadowMatrixCovers : public ::testing::TestWithParam<ShadowCase> {};

TEST_P(ShadowMatrixCovers, EveryCornerOfTheRegionAndNothingFarOutside) {
    const Bounds region{{-20.0f, -1.0f, -15.0f}, {20.0f, 4.0f, 15.0f}};
    const glm::mat4 matrix = ShadowMatrix(GetParam().direction, region);
    // The three bits of the number pick max or min per axis: corner 5 is binary 101, giving max x,
    // min y, max z.
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 p((corner & 1) ? region.max.x : region.min.x, (corner & 2) ? region.max.y : region.min.y,
                          (corner & 4) ? region.max.z : region.min.z);
        const glm::vec4 clip = matrix * glm::vec4(p, 1.0f);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_LE(std::abs(clip[axis] / clip.w), 1.0f) << "corner " << corner << " axis " << axis;
        }
    }
    // The map is spent on the region: a point well beyond it on the ground falls off the map.
    const glm::vec4 far = matrix * glm::vec4(80.0f, 0.0f, 0.0f, 1.0f);
    // One axis beyond 1 is enough to leave the map, hence the larger of the two. Here x = 80 is
    // four times the region's half-width of 20.
    EXPECT_GT(std::max(std::abs(far.x), std::abs(far.y)) / far.w, 1.0f);
}

// StraightDown is parallel to the y axis, where a view basis built with y as its up vector would
// collapse to a zero cross product.
INSTANTIATE_TEST_SUITE_P(Lights, ShadowMatrixCovers,
                         ::testing::Values(ShadowCase{"Slanted", {0.3f, -1.0f, 0.4f}},
                                           ShadowCase{"StraightDown", {0.0f, -1.0f, 0.0f}},
                                           ShadowCase{"LowSun", {1.0f, -0.2f, 0.0f}}),
                         [](const ::testing::TestParamInfo<ShadowCase>& info) { return info.param.name; });

TEST(ShadowMatrix, NearerTheLightIsShallowerDepth) {
    const glm::mat4 matrix = ShadowMatrix({0.0f, -1.0f, 0.0f}, {{-5, 0, -5}, {5, 3, 5}});
    const glm::vec4 top = matrix * glm::vec4(0.0f, 3.0f, 0.0f, 1.0f);
    const glm::vec4 ground = matrix * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    // The points differ only in height, so the light shining down meets y = 3 first and a depth
    // test keeps it over the ground.
    EXPECT_LT(top.z, ground.z);
}

TEST(ShadowMatrix, RefusesAZeroDirection) {
    EXPECT_THROW(ShadowMatrix(glm::vec3(0.0f), {{-1, -1, -1}, {1, 1, 1}}), ArgumentError);
}

}  // namespace
}  // namespace engine::render
