// How an instance is shaded. Colours are RGBA in 0..1; alpha below 1 draws the instance blended after
// the opaque ones. Only opaque, lit instances that ask for it cast a shadow.
#pragma once

#include <glm/vec4.hpp>

namespace engine::render {

struct Material {
    glm::vec4 baseColour{1.0f};
    /// Multiple of the base colour added on top of the lighting (0: none, 1: glows at full colour).
    float emissive = 0.0f;
    /// Drawn at its base colour, ignoring every light.
    bool unlit = false;
    bool castsShadows = true;

    bool IsTransparent() const { return baseColour.w < 1.0f; }
    bool CastsShadow() const { return castsShadows && !unlit && !IsTransparent(); }
    bool operator==(const Material&) const = default;
};

}  // namespace engine::render
