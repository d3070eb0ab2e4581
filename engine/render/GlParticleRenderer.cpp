/*
 * Draws all particles of a frame as instances of one quad. The constructor stores the quad's
 * corners in a fixed buffer and describes a second, per-particle buffer, which each draw fills
 * anew. Position, size, colour and look are packed per particle, and the camera's axes go to the
 * program as uniforms. Particles are drawn in the order given, so any sorting for blending is up
 * to the caller, as is enabling blending.
 */
#include "engine/render/GlParticleRenderer.hpp"

#include <cstdint>
#include <vector>

#include "engine/render/GlShaders.hpp"
#include "engine/render/GlVertexLayout.hpp"
#include "engine/render/Primitives.hpp"

namespace engine::render {

namespace {

// Three groups of four floats, 48 bytes in all, match the three instance attributes. The fourth
// component of centreSize is the size; look holds rotation, width, flags and an unused zero.
struct ParticleData {
    float centreSize[4];
    float colour[4];
    float look[4];
};

// The bits are packed into one number: a particle on the ground that is also additive gives 1 + 4
// = 5. Such small integers are exact in a float.
float Flags(const ParticleQuad& p) {
    return static_cast<float>((p.onGround ? 1 : 0) | (p.paper ? 2 : 0) | (p.additive ? 4 : 0));
}

}  // namespace

GlParticleRenderer::GlParticleRenderer() : _program("particle", shaders::ParticleVertex, shaders::ParticleFragment) {
    // The quad as two triangles of corner offsets, drawn without indices.
    const MeshData quad = Primitives::Quad();
    std::vector<float> corners;
    // Following the indices repeats the shared corners, turning the quad into a plain list of six.
    for (const std::uint32_t index : quad.indices) {
        corners.insert(corners.end(), {quad.positions[index].x, quad.positions[index].y, quad.positions[index].z});
    }

    glGenVertexArrays(1, &_vertexArray);
    glBindVertexArray(_vertexArray);
    glGenBuffers(1, &_cornerBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _cornerBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(float)), corners.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(gl::PositionAttribute);
    glVertexAttribPointer(gl::PositionAttribute, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);

    // The buffer has no storage yet; the pointers below record its name and offsets, which stay
    // valid when Draw supplies the data.
    glGenBuffers(1, &_particleBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _particleBuffer);
    glEnableVertexAttribArray(gl::ParticleCentreAttribute);
    glVertexAttribPointer(gl::ParticleCentreAttribute, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleData),
                          gl::ByteOffset(offsetof(ParticleData, centreSize)));
    glVertexAttribDivisor(gl::ParticleCentreAttribute, 1);
    glEnableVertexAttribArray(gl::ParticleColourAttribute);
    glVertexAttribPointer(gl::ParticleColourAttribute, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleData),
                          gl::ByteOffset(offsetof(ParticleData, colour)));
    glVertexAttribDivisor(gl::ParticleColourAttribute, 1);
    glEnableVertexAttribArray(gl::ParticleLookAttribute);
    glVertexAttribPointer(gl::ParticleLookAttribute, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleData),
                          gl::ByteOffset(offsetof(ParticleData, look)));
    glVertexAttribDivisor(gl::ParticleLookAttribute, 1);
    glBindVertexArray(0);
}

GlParticleRenderer::~GlParticleRenderer() {
    glDeleteVertexArrays(1, &_vertexArray);
    glDeleteBuffers(1, &_cornerBuffer);
    glDeleteBuffers(1, &_particleBuffer);
}

int GlParticleRenderer::Draw(std::span<const ParticleQuad> particles, const Camera& camera,
                             const glm::mat4& viewProjection) {
    if (particles.empty()) {
        return 0;
    }
    std::vector<ParticleData> data;
    data.reserve(particles.size());
    for (const ParticleQuad& p : particles) {
        data.push_back({{p.position.x, p.position.y, p.position.z, p.size},
                        {p.colour.x, p.colour.y, p.colour.z, p.colour.w},
                        {p.rotation, p.width, Flags(p), 0.0f}});
    }
    glBindBuffer(GL_ARRAY_BUFFER, _particleBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(ParticleData)), data.data(),
                 GL_STREAM_DRAW);

    _program.Use();
    _program.Set("uViewProjection", viewProjection);
    _program.Set("uCameraRight", camera.Right());
    _program.Set("uCameraUp", camera.Up());
    _program.Set("uCameraPosition", camera.position);
    // The result is source + destination * (1 - alpha), with the source colour not multiplied by
    // alpha. Over 0.5, a source of 0.2 gives 0.7 at alpha 0 and 0.2 at alpha 1, so adding and
    // covering particles fit in one call.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(_vertexArray);
    // The 6 is the number of corners the constructor expanded from the quad and must follow it.
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(data.size()));
    // Leaves ordinary alpha blending set for whatever is drawn next, regardless of the function in
    // force before the call.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    return 1;
}

}  // namespace engine::render
