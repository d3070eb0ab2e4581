// Exact geometry behind the collider shapes: a collider's world pose with its lossy scale, closest
// points on solid boxes, balls and segments and on triangles, and the world bounds of an oriented box.
// Plain math on glm types; Bullet plays no part, so no collision margin creeps in.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Bounds.hpp"

namespace engine {
class Transform;
}

namespace engine::physics {

/// Where a collider's object sits in the world: position, rotation and lossy scale.
struct ShapePose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};

    /// A point of the object's local space (scaled, then rotated, then moved) in world space.
    glm::vec3 ToWorld(const glm::vec3& local) const { return position + rotation * (scale * local); }
};

ShapePose PoseOf(const Transform& transform);

/// Closest point of the solid box around `centre` with half extents `half` along the axes of
/// `rotation`; `point` itself, unchanged, when it lies inside.
glm::vec3 ClosestPointOnBox(const glm::vec3& centre, const glm::quat& rotation, const glm::vec3& half,
                            const glm::vec3& point);
/// Closest point of the solid ball; `point` itself when it lies inside.
glm::vec3 ClosestPointOnBall(const glm::vec3& centre, float radius, const glm::vec3& point);
glm::vec3 ClosestPointOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& point);
glm::vec3 ClosestPointOnTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& point);

/// World bounds of the box around `centre` with half extents `half` along the axes of `rotation`.
Bounds OrientedBoxBounds(const glm::vec3& centre, const glm::quat& rotation, const glm::vec3& half);

/// Squared distance; overlap tests compare it with the squared radius so touching counts.
inline float DistanceSquared(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d);
}

}  // namespace engine::physics
