/*
 * Draws wire outlines of box, sphere and capsule colliders; for other types only the gizmo colour
 * changes. Dimensions are given in the collider's local space under a matrix that MatrixScope
 * swaps in and later puts back, so position, rotation and scale come from the transform. A capsule
 * is first reduced to two hemisphere centres, which DrawWireCapsule joins under whatever matrix is
 * current.
 */
#include "Code/VantrelCodeSubmodule/Extensions/GizmosExtensions.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "engine/core/Errors.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/gizmos/Gizmos.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/SphereCollider.hpp"

namespace Code::VantrelCodeSubmodule::Extensions {
namespace {

using engine::gizmos::Gizmos;

constexpr const char* HitPartIcon = "HIT PART";

// Restores the gizmo matrix when the drawing is done, whichever way it ends.
class MatrixScope {
public:
    // The old matrix must be saved in the initialiser, before the body replaces it.
    explicit MatrixScope(const glm::mat4& matrix) : _saved(Gizmos::Matrix()) { Gizmos::SetMatrix(matrix); }
    ~MatrixScope() { Gizmos::SetMatrix(_saved); }

private:
    glm::mat4 _saved;
};

const engine::Transform& Require(const engine::Transform* transform) {
    if (!transform) throw engine::ArgumentError("DrawCollider needs a transform for box and sphere colliders.");
    return *transform;
}

glm::vec3 CapsuleAxis(int direction) {
    switch (direction) {
        case 0:
            return {1, 0, 0};
        case 1:
            return {0, 1, 0};
        case 2:
            return {0, 0, 1};
        default:
            throw engine::IndexOutOfRangeError("Capsule direction " + std::to_string(direction) + " is not 0, 1 or 2.");
    }
}

}  // namespace

void GizmosExtensions::DrawCollider(const engine::physics::Collider* collider, const glm::vec4& color,
                                    const engine::Transform* transform) {
    // The colour is set even for a null collider and is not restored afterwards, unlike the
    // matrix.
    Gizmos::SetColour(color);
    if (!collider) return;
    if (const auto* box = dynamic_cast<const engine::physics::BoxCollider*>(collider)) {
        MatrixScope scope(Require(transform).LocalToWorldMatrix());
        Gizmos::DrawWireCube(box->Center(), box->Size());
        Gizmos::DrawIcon(collider->Bounds().center, HitPartIcon);
    }
    if (const auto* sphere = dynamic_cast<const engine::physics::SphereCollider*>(collider)) {
        MatrixScope scope(Require(transform).LocalToWorldMatrix());
        Gizmos::DrawWireSphere(sphere->Center(), sphere->Radius());
        Gizmos::DrawIcon(collider->Bounds().center, HitPartIcon);
    }
    if (const auto* capsule = dynamic_cast<const engine::physics::CapsuleCollider*>(collider)) {
        // An invalid direction throws here, before the matrix is touched.
        const glm::vec3 axis = CapsuleAxis(capsule->Direction());
        // Capsules use their own transform, so the `transform` argument is ignored and may be null
        // for them.
        MatrixScope scope(capsule->GetTransform().LocalToWorldMatrix());
        // The hemisphere centres sit a radius in from each end of the capsule's height.
        const float reach = std::max(capsule->Height() * 0.5f - capsule->Radius(), 0.0f);
        // Height 2 and radius 0.5 give a reach of 0.5 to each side of the centre; height 0.6 would
        // give -0.2, which is clamped to 0, so both centres meet and a sphere is drawn.
        DrawWireCapsule(capsule->Center() + axis * reach, capsule->Center() - axis * reach, capsule->Radius());
    }
}

void GizmosExtensions::DrawWireCapsule(const glm::vec3& p1, const glm::vec3& p2, float radius) {
    glm::vec3 axis = p1 - p2;
    const float length = glm::length(axis);
    // Coinciding centres have no direction, and dividing by their zero length would give NaN, so
    // the y axis stands in.
    axis = length > 1e-6f ? axis / length : glm::vec3(0, 1, 0);
    Gizmos::DrawWireHemisphere(p1, radius, axis);
    Gizmos::DrawWireHemisphere(p2, radius, -axis);
    // Two directions across the axis give the four side lines.
    const glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    // The helper must not be parallel to the axis, or the cross product would be zero and could
    // not be normalised; hence x replaces y once the axis is nearly vertical.
    const glm::vec3 side = glm::normalize(glm::cross(axis, helper)) * radius;
    const glm::vec3 other = glm::normalize(glm::cross(axis, side)) * radius;
    // For a vertical axis and radius 0.5, the lines run at z = ±0.5 and x = ±0.5 from the centres.
    for (const glm::vec3& offset : {side, -side, other, -other}) Gizmos::DrawLine(p1 + offset, p2 + offset);
}

}  // namespace Code::VantrelCodeSubmodule::Extensions
