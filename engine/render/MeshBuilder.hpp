// Assembles one mesh from placed, coloured parts, so that a model of many pieces costs one draw call
// per pass. Parts keep their winding: placements must not mirror (no negative scale).
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/MeshData.hpp"

namespace engine::render {

/// Moves, turns (Euler degrees, applied z, then x, then y, like scene transforms) and scales a part.
glm::mat4 Placement(glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f), glm::vec3 eulerDegrees = glm::vec3(0.0f));

/// Every triangle with vertices of its own and its face normal: the flat-shaded, low-poly look.
MeshData Faceted(const MeshData& mesh);

class MeshBuilder {
public:
    /// Adds `part` carried by `placement`, every vertex coloured `colour` (times the part's own colours).
    /// Throws ArgumentError for a placement that mirrors or flattens the part.
    MeshBuilder& Add(const MeshData& part, const glm::mat4& placement, glm::vec4 colour = glm::vec4(1.0f));
    const MeshData& Mesh() const { return _mesh; }
    MeshData Take() { return std::move(_mesh); }

private:
    MeshData _mesh;
};

}  // namespace engine::render
