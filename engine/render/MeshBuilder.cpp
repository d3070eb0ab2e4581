/*
 * Builds placement matrices, splits meshes into flat-shaded triangles and merges placed parts into
 * one mesh. Add appends to the builder's arrays, so parts keep the order in which they were added,
 * and it gives every vertex a colour even when the part has none.
 */
#include "engine/render/MeshBuilder.hpp"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <string>

#include "engine/core/Errors.hpp"

namespace engine::render {

glm::mat4 Placement(glm::vec3 position, glm::vec3 scale, glm::vec3 eulerDegrees) {
    const glm::vec3 r = glm::radians(eulerDegrees);
    // Scene transforms turn about z first, then x, then y.
    const glm::quat rotation = glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
                               glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // Read from the right: the part is scaled along its own axes, then turned, then moved, so the
    // scale never shears it and the position is unaffected by the other two.
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) * glm::scale(glm::mat4(1.0f), scale);
}

MeshData Faceted(const MeshData& mesh) {
    MeshData flat;
    const bool coloured = !mesh.colours.empty();
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const std::uint32_t corner[3] = {mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]};
        const glm::vec3 face = glm::cross(mesh.positions[corner[1]] - mesh.positions[corner[0]],
                                          mesh.positions[corner[2]] - mesh.positions[corner[0]]);
        // A triangle without area has no direction to normalise and would yield NaN normals, so it
        // is dropped. The result can therefore hold fewer triangles, or none.
        if (glm::dot(face, face) < 1e-14f) continue;
        const glm::vec3 normal = glm::normalize(face);
        for (const std::uint32_t c : corner) {
            flat.indices.push_back(static_cast<std::uint32_t>(flat.positions.size()));
            flat.positions.push_back(mesh.positions[c]);
            flat.normals.push_back(normal);
            if (coloured) flat.colours.push_back(mesh.colours[c]);
        }
    }
    return flat;
}

MeshBuilder& MeshBuilder::Add(const MeshData& part, const glm::mat4& placement, glm::vec4 colour) {
    const glm::mat3 linear(placement);
    // Written as a negated comparison so that a NaN determinant is refused too.
    if (!(glm::determinant(linear) > 0.0f))
        throw ArgumentError("A mesh part's placement must keep its handedness and volume (determinant " +
                            std::to_string(glm::determinant(linear)) + ").");
    // Normals need the inverse transpose to stay perpendicular under uneven scale: stretching x by
    // 2 turns the direction (1, 1, 0) into (0.5, 1, 0).
    const glm::mat3 normalMatrix = glm::inverseTranspose(linear);
    const auto first = static_cast<std::uint32_t>(_mesh.positions.size());
    for (std::size_t i = 0; i < part.positions.size(); ++i) {
        _mesh.positions.push_back(glm::vec3(placement * glm::vec4(part.positions[i], 1.0f)));
        _mesh.normals.push_back(glm::normalize(normalMatrix * part.normals[i]));
        _mesh.colours.push_back(part.colours.empty() ? colour : colour * part.colours[i]);
    }
    // Part indices count from 0, so they shift by the vertices already present: after a part of 24
    // vertices, index 0 becomes 24.
    for (const std::uint32_t index : part.indices) _mesh.indices.push_back(first + index);
    return *this;
}

}  // namespace engine::render
