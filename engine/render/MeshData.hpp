// Triangle meshes as the render back ends take them: positions, normals, 32-bit indices and an
// optional colour per vertex. Triangles wind so that cross(b - a, c - a) points out of the surface.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace engine::render {

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    glm::vec3 Centre() const { return (min + max) * 0.5f; }
    glm::vec3 Size() const { return max - min; }
};

struct MeshData {
    std::vector<glm::vec3> positions;
    /// One unit normal per position.
    std::vector<glm::vec3> normals;
    /// Three per triangle.
    std::vector<std::uint32_t> indices;
    /// Empty, or one linear RGBA colour per position; multiplied with the instance colour.
    std::vector<glm::vec4> colours;

    std::size_t TriangleCount() const { return indices.size() / 3; }
};

/// Throws ArgumentError when the mesh is empty, its arrays disagree in length, the index count is not
/// a multiple of three or an index points past the positions.
void ValidateMeshData(const MeshData& mesh);

/// Axis-aligned box around every position; a zero box at the origin for an empty mesh.
Bounds ComputeBounds(const MeshData& mesh);

}  // namespace engine::render
