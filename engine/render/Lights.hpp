// Light descriptions and the light maths both back ends agree on: which point lights get shaded and
// how the directional light's shadow map covers the region the scene asks for.
#pragma once

#include <cstddef>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/render/MeshData.hpp"

namespace engine::render {

/// At most this many point lights are shaded in a frame.
inline constexpr std::size_t MaxShadedPointLights = 8;

struct DirectionalLight {
    /// The way the light travels (from the sun towards the ground); need not be unit length.
    glm::vec3 direction{0.3f, -1.0f, 0.4f};
    glm::vec3 colour{1.0f, 0.97f, 0.9f};
    float intensity = 1.0f;
};

/// Light from the sky and the ground, blended by how much a surface faces up.
struct AmbientLight {
    glm::vec3 skyColour{0.46f, 0.50f, 0.58f};
    glm::vec3 groundColour{0.30f, 0.27f, 0.22f};
};

struct PointLight {
    glm::vec3 position{0.0f};
    glm::vec3 colour{1.0f};
    /// Distance at which the light has faded to nothing, world units.
    float range = 5.0f;
    float intensity = 1.0f;
    bool enabled = true;
};

/// Indices of the enabled lights that count most at `viewer` (intensity weighed by how far the viewer
/// is from each light's reach), strongest first, at most `maxCount`. Ties keep the input order.
std::vector<std::size_t> SelectPointLights(const std::vector<PointLight>& lights, glm::vec3 viewer,
                                           std::size_t maxCount = MaxShadedPointLights);

/// World to light clip space for an orthographic shadow map along `direction` that holds all of
/// `region` (every corner lands inside the -1..1 cube). Throws ArgumentError for a zero direction.
glm::mat4 ShadowMatrix(glm::vec3 direction, const Bounds& region);

}  // namespace engine::render
