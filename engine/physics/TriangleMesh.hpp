// Triangle meshes for mesh colliders: positions in the object's local space and three indices per
// triangle. MeshCollider refuses a mesh whose indices do not fit (ArgumentError).
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine::physics {

struct TriangleMesh {
    std::vector<glm::vec3> positions;
    /// Three per triangle, each below positions.size().
    std::vector<std::uint32_t> indices;

    std::size_t TriangleCount() const { return indices.size() / 3; }
};

}  // namespace engine::physics
