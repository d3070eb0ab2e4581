// One particle as the back end draws it: a soft round sprite or a paper card, facing the camera or lying
// on the ground, blended over the opaque scene. The particle system submits the whole set every frame.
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
    /// Radians about the axis the sprite faces along.
    float rotation = 0.0f;
    /// Width as a fraction of `size`: a card seen edge-on while it flips.
    float width = 1.0f;
    /// Lies flat facing up instead of facing the camera.
    bool onGround = false;
    /// A hard-edged card instead of a soft round sprite.
    bool paper = false;
    /// Adds its light instead of covering by alpha.
    bool additive = false;
};

}  // namespace engine::render
