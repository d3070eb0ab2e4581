// One particle as the back end draws it: a camera-facing soft round sprite, blended over the opaque
// scene. The particle system submits the whole set again every frame.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine::render {

struct ParticleQuad {
    glm::vec3 position{0.0f};
    /// Edge length of the sprite, world units.
    float size = 0.1f;
    /// RGBA in 0..1; alpha fades the particle.
    glm::vec4 colour{1.0f};
};

}  // namespace engine::render
