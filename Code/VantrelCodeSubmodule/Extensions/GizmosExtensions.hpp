#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"

namespace Code::VantrelCodeSubmodule::Extensions {

struct GizmosExtensions final {
    /// Draws a collider as an editor gizmo in `color`: a box or sphere as a wire shape placed by
    /// `transform` with the "HIT PART" icon at its bounds' centre, a capsule as two wire hemispheres and
    /// four lines placed by its own transform. The colour is set even when `collider` is null; the
    /// gizmo matrix is restored afterwards.
    static void DrawCollider(const engine::physics::Collider* collider, const glm::vec4& color,
                             const engine::Transform* transform);
    /// Two wire hemispheres of `radius` at the end points, facing away from each other, joined by four
    /// lines along the sides.
    static void DrawWireCapsule(const glm::vec3& p1, const glm::vec3& p2, float radius);
};

}  // namespace Code::VantrelCodeSubmodule::Extensions
