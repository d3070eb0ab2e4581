// The sky behind the scene and the fog that blends distant surfaces into it, as both back ends take
// them. Colours are linear RGB in 0..1; distances are world units from the camera.
#pragma once

#include <glm/vec3.hpp>

namespace engine::render {

struct Atmosphere {
    glm::vec3 zenithColour{0.33f, 0.56f, 0.86f};
    glm::vec3 horizonColour{0.74f, 0.85f, 0.95f};
    /// What fogged surfaces fade to; the sky below the horizon shows it too.
    glm::vec3 fogColour{0.74f, 0.85f, 0.95f};
    float fogStart = 150.0f;
    /// Beyond this distance a surface is all fog. Above fogStart.
    float fogEnd = 400.0f;
};

}  // namespace engine::render
