/*
 * Owns a square depth texture and the framebuffer that renders into it: BeginPass makes it the
 * cleared target, and BindTexture later offers the same depths for lookup.
 */
#include "engine/render/GlShadowMap.hpp"

#include "engine/core/Errors.hpp"

namespace engine::render {

GlShadowMap::GlShadowMap(int size) : _size(size) {
    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Makes a lookup return the result of a comparison, not a depth: 1 where the reference is no
    // farther than the stored depth, which means lit. The shader's sampler2DShadow needs this
    // mode.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);

    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _texture, 0);
    const GLenum none = GL_NONE;
    // There is no colour attachment, so colour drawing and reading are both switched off.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // Throwing here skips the destructor, so both objects are released first.
        glDeleteFramebuffers(1, &_framebuffer);
        glDeleteTextures(1, &_texture);
        throw EngineError("The driver refuses the shadow map framebuffer (status " + std::to_string(status) + ").");
    }
}

GlShadowMap::~GlShadowMap() {
    glDeleteFramebuffers(1, &_framebuffer);
    glDeleteTextures(1, &_texture);
}

void GlShadowMap::BeginPass() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glViewport(0, 0, _size, _size);
    // Clears only while depth writes are on, so callers must leave the depth mask enabled.
    glClear(GL_DEPTH_BUFFER_BIT);
}

void GlShadowMap::BindTexture(GLenum textureUnit) const {
    glActiveTexture(textureUnit);
    glBindTexture(GL_TEXTURE_2D, _texture);
}

}  // namespace engine::render
