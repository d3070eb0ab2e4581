// Draws the sky behind the scene: one screen-filling triangle, a gradient from the horizon to the
// zenith with a glow around the sun, fading into the fog colour below the horizon.
#pragma once

#include "engine/platform/GlApi.hpp"

#include <glm/mat4x4.hpp>

#include "engine/render/Atmosphere.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/GlShaderProgram.hpp"
#include "engine/render/Lights.hpp"

namespace engine::render {

class GlSkyRenderer {
public:
    GlSkyRenderer();
    ~GlSkyRenderer();
    GlSkyRenderer(const GlSkyRenderer&) = delete;
    GlSkyRenderer& operator=(const GlSkyRenderer&) = delete;

    /// Fills the bound frame buffer's colour without touching depth. Returns the draw calls made (1).
    int Draw(const Atmosphere& atmosphere, const DirectionalLight& sun, const Camera& camera,
             const glm::mat4& viewProjection);

private:
    GlShaderProgram _program;
    // Core profiles draw only with a vertex array bound, even one without attributes.
    GLuint _vertexArray = 0;
};

}  // namespace engine::render
