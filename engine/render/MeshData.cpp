/*
 * Checks that a mesh's arrays fit together and measures its bounding box. Validation stops at the
 * first broken rule and names the offending counts or index in the error.
 */
#include "engine/render/MeshData.hpp"

#include <glm/common.hpp>
#include <string>

#include "engine/core/Errors.hpp"

namespace engine::render {

void ValidateMeshData(const MeshData& mesh) {
    if (mesh.positions.empty() || mesh.indices.empty()) {
        throw ArgumentError("A mesh needs at least one vertex and one triangle.");
    }
    if (mesh.normals.size() != mesh.positions.size()) {
        throw ArgumentError("A mesh has " + std::to_string(mesh.positions.size()) + " positions but " +
                            std::to_string(mesh.normals.size()) + " normals.");
    }
    // Colours are optional as a whole: either none at all or exactly one per position.
    if (!mesh.colours.empty() && mesh.colours.size() != mesh.positions.size()) {
        throw ArgumentError("A mesh has " + std::to_string(mesh.positions.size()) + " positions but " +
                            std::to_string(mesh.colours.size()) + " colours.");
    }
    if (mesh.indices.size() % 3 != 0) {
        throw ArgumentError("A mesh index count must be a multiple of 3, not " + std::to_string(mesh.indices.size()) +
                            ".");
    }
    for (std::size_t i = 0; i < mesh.indices.size(); ++i) {
        // Indices count from 0, so with 4 positions index 3 is the last one accepted. The index is
        // unsigned, which leaves no negative case to test.
        if (mesh.indices[i] >= mesh.positions.size()) {
            throw ArgumentError("Mesh index " + std::to_string(i) + " points at vertex " +
                                std::to_string(mesh.indices[i]) + " of " + std::to_string(mesh.positions.size()) + ".");
        }
    }
}

Bounds ComputeBounds(const MeshData& mesh) {
    if (mesh.positions.empty()) {
        return {};
    }
    // Starts from a real vertex rather than a zero box, which would wrongly stretch the bounds of
    // a mesh lying away from the origin to include it.
    Bounds bounds{mesh.positions.front(), mesh.positions.front()};
    for (const glm::vec3& p : mesh.positions) {
        bounds.min = glm::min(bounds.min, p);
        bounds.max = glm::max(bounds.max, p);
    }
    return bounds;
}

}  // namespace engine::render
