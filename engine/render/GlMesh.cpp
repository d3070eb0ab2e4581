/*
 * Uploads a mesh once as interleaved vertices and 32-bit indices, then draws many copies of it
 * from an instance buffer owned elsewhere. The constructor records the mesh's own streams in the
 * vertex array and enables the instance attributes, but leaves their pointers open. Each draw
 * fills those in for its batch, so nothing may be drawn from the vertex array by another route
 * before that.
 */
#include "engine/render/GlMesh.hpp"

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/render/GlVertexLayout.hpp"

namespace engine::render {

namespace {

// Ten floats make a 40-byte stride, with the normal at byte 12 and the colour at byte 24.
struct Vertex {
    float position[3];
    float normal[3];
    float colour[4];
};

}  // namespace

// The positions set the vertex count. There must be at least as many normals, and colours must
// either be empty, which makes every vertex opaque white, or cover every vertex too.
GlMesh::GlMesh(const MeshData& mesh) : _indexCount(static_cast<GLsizei>(mesh.indices.size())) {
    std::vector<Vertex> vertices(mesh.positions.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const glm::vec3& p = mesh.positions[i];
        const glm::vec3& n = mesh.normals[i];
        const glm::vec4 c = mesh.colours.empty() ? glm::vec4(1.0f) : mesh.colours[i];
        vertices[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {c.x, c.y, c.z, c.w}};
    }

    glGenVertexArrays(1, &_vertexArray);
    glBindVertexArray(_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &_indexBuffer);
    // The index buffer binding is stored in the bound vertex array, so this has to happen while
    // that array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);

    glEnableVertexAttribArray(gl::PositionAttribute);
    glVertexAttribPointer(gl::PositionAttribute, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          gl::ByteOffset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(gl::NormalAttribute);
    glVertexAttribPointer(gl::NormalAttribute, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          gl::ByteOffset(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(gl::ColourAttribute);
    glVertexAttribPointer(gl::ColourAttribute, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          gl::ByteOffset(offsetof(Vertex, colour)));

    // A 4 x 4 matrix takes four consecutive attribute locations, one per column. Divisor 1
    // advances them once per instance instead of once per vertex.
    for (unsigned column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(gl::ModelAttribute + column);
        glVertexAttribDivisor(gl::ModelAttribute + column, 1);
    }
    glEnableVertexAttribArray(gl::InstanceColourAttribute);
    glVertexAttribDivisor(gl::InstanceColourAttribute, 1);
    glEnableVertexAttribArray(gl::MaterialAttribute);
    glVertexAttribDivisor(gl::MaterialAttribute, 1);
    glBindVertexArray(0);
}

// The source's handles become zero, so its destructor deletes nothing and each GL object keeps one
// owner.
GlMesh::GlMesh(GlMesh&& other) noexcept
    : _vertexArray(std::exchange(other._vertexArray, 0)),
      _vertexBuffer(std::exchange(other._vertexBuffer, 0)),
      _indexBuffer(std::exchange(other._indexBuffer, 0)),
      _indexCount(other._indexCount) {}

GlMesh::~GlMesh() {
    if (_vertexArray != 0) {
        glDeleteVertexArrays(1, &_vertexArray);
        glDeleteBuffers(1, &_vertexBuffer);
        glDeleteBuffers(1, &_indexBuffer);
    }
}

// The buffer must hold at least firstInstance + count records. One record is 22 floats or 88
// bytes, so a batch from instance 10 starts at byte 880; its third matrix column is at 912 and its
// colour at 944.
void GlMesh::DrawInstances(GLuint instanceBuffer, std::size_t firstInstance, std::size_t count) const {
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // No base-instance draws in GL 3.3 / ES 3.0: the batch start goes into the attribute offsets.
    const std::size_t base = firstInstance * sizeof(GlInstanceData);
    constexpr GLsizei Stride = sizeof(GlInstanceData);
    for (unsigned column = 0; column < 4; ++column) {
        glVertexAttribPointer(
            gl::ModelAttribute + column, 4, GL_FLOAT, GL_FALSE, Stride,
            gl::ByteOffset(base + offsetof(GlInstanceData, localToWorld) + column * 4 * sizeof(float)));
    }
    glVertexAttribPointer(gl::InstanceColourAttribute, 4, GL_FLOAT, GL_FALSE, Stride,
                          gl::ByteOffset(base + offsetof(GlInstanceData, colour)));
    // Two components are read from emissive on, so unlit must stay directly behind it in
    // GlInstanceData.
    glVertexAttribPointer(gl::MaterialAttribute, 2, GL_FLOAT, GL_FALSE, Stride,
                          gl::ByteOffset(base + offsetof(GlInstanceData, emissive)));
    glDrawElementsInstanced(GL_TRIANGLES, _indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
}

}  // namespace engine::render
