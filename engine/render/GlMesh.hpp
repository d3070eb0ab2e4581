// A mesh on the GPU: its vertex array with the vertex streams and indices, ready for instanced draws
// whose per-instance attributes come from a shared instance buffer.
#pragma once

#include <cstddef>

#include "engine/platform/GlApi.hpp"
#include "engine/render/MeshData.hpp"

namespace engine::render {

/// One instance as the scene programs read it.
struct GlInstanceData {
    float localToWorld[16];
    float colour[4];
    float emissive;
    float unlit;
};

class GlMesh {
public:
    explicit GlMesh(const MeshData& mesh);
    ~GlMesh();
    GlMesh(GlMesh&& other) noexcept;
    GlMesh& operator=(GlMesh&&) = delete;
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    /// Binds the vertex array and points its instance attributes at `count` instances of
    /// `instanceBuffer` from `firstInstance` on, then draws them.
    void DrawInstances(GLuint instanceBuffer, std::size_t firstInstance, std::size_t count) const;

private:
    GLuint _vertexArray = 0;
    GLuint _vertexBuffer = 0;
    GLuint _indexBuffer = 0;
    GLsizei _indexCount = 0;
};

}  // namespace engine::render
