// Draws a frame's particles in one instanced call: sprites and cards facing the camera or lying on the
// ground, covering or additive, tested against but not written to depth.
#pragma once

#include <glm/mat4x4.hpp>
#include <span>

#include "engine/platform/GlApi.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/GlShaderProgram.hpp"
#include "engine/render/Particles.hpp"

namespace engine::render {

class GlParticleRenderer {
public:
    GlParticleRenderer();
    ~GlParticleRenderer();
    GlParticleRenderer(const GlParticleRenderer&) = delete;
    GlParticleRenderer& operator=(const GlParticleRenderer&) = delete;

    /// Returns the draw calls made (0 when there is nothing to draw).
    int Draw(std::span<const ParticleQuad> particles, const Camera& camera, const glm::mat4& viewProjection);

private:
    GlShaderProgram _program;
    GLuint _vertexArray = 0;
    GLuint _cornerBuffer = 0;
    GLuint _particleBuffer = 0;
};

}  // namespace engine::render
