// The directional light's depth map: a square depth texture with hardware comparison, so that the
// scene program's shadow sampler filters the comparisons (PCF) for soft edges.
#pragma once

#include "engine/platform/GlApi.hpp"

namespace engine::render {

class GlShadowMap {
public:
    /// Side of the square map, texels. Throws EngineError when the driver refuses the framebuffer.
    explicit GlShadowMap(int size);
    ~GlShadowMap();
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    /// Binds the map as the render target, cleared to the far plane.
    void BeginPass() const;
    void BindTexture(GLenum textureUnit) const;
    int Size() const { return _size; }

private:
    int _size;
    GLuint _texture = 0;
    GLuint _framebuffer = 0;
};

}  // namespace engine::render
