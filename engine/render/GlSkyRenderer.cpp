/*
 * Draws the sky as a single triangle without vertex buffers, handing the program the inverse
 * view-projection, the camera position, the atmosphere's colours and the sun as uniforms.
 */
#include "engine/render/GlSkyRenderer.hpp"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/render/GlShaders.hpp"

namespace engine::render {

GlSkyRenderer::GlSkyRenderer() : _program("sky", shaders::SkyVertex, shaders::SkyFragment) {
    glGenVertexArrays(1, &_vertexArray);
}

GlSkyRenderer::~GlSkyRenderer() {
    glDeleteVertexArrays(1, &_vertexArray);
}

int GlSkyRenderer::Draw(const Atmosphere& atmosphere, const DirectionalLight& sun, const Camera& camera,
                        const glm::mat4& viewProjection) {
    glDisable(GL_DEPTH_TEST);
    // The mask also governs glClear on the depth buffer, so writes must be on again before
    // returning. The depth test, blending and culling stay disabled, and a pass drawn afterwards
    // has to set the state it needs.
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    _program.Use();
    _program.Set("uInverseViewProjection", glm::inverse(viewProjection));
    _program.Set("uCameraPosition", camera.position);
    _program.Set("uZenithColour", atmosphere.zenithColour);
    _program.Set("uHorizonColour", atmosphere.horizonColour);
    _program.Set("uFogColour", atmosphere.fogColour);
    _program.Set("uTowardsSun", -glm::normalize(sun.direction));
    _program.Set("uSunColour", sun.colour * sun.intensity);
    glBindVertexArray(_vertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    return 1;
}

}  // namespace engine::render
