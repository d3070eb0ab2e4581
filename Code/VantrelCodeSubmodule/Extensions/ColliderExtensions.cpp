/*
 * Judges a point by its distance to the collider's closest point.
 */
#include "Code/VantrelCodeSubmodule/Extensions/ColliderExtensions.hpp"

#include <glm/geometric.hpp>

namespace Code::VantrelCodeSubmodule::Extensions {

bool ColliderExtensions::IsPointWithinCollider(const engine::physics::Collider& collider, const glm::vec3& point) {
    const glm::vec3 offset = collider.ClosestPoint(point) - point;
    // Compares squared lengths: an offset of 0.005 gives 0.000025 and passes, 0.02 gives 0.0004
    // and fails.
    return glm::dot(offset, offset) < VerySmallNumber;
}

}  // namespace Code::VantrelCodeSubmodule::Extensions
