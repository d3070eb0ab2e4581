/*
 * Validates and stores a local ball, then derives its Bullet shape, bounds and closest point from
 * one world radius, so the three agree. Setters check first, store next and call ShapeChanged
 * last.
 */
#include "engine/physics/SphereCollider.hpp"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/physics/ArgumentChecks.hpp"

namespace engine::physics {
namespace {

void CheckCenter(const glm::vec3& center) {
    RequireFinite(center, "SphereCollider centre");
}
void CheckRadius(float radius) {
    RequireNonNegative(radius, "SphereCollider radius");
}

}  // namespace

void SphereCollider::SetCenter(const glm::vec3& center) {
    // Checked before the store, so a refused value leaves the collider as it was.
    CheckCenter(center);
    _center = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    CheckRadius(radius);
    _radius = radius;
    ShapeChanged();
}

// Applies the setters' own checks to the fields as they stand.
void SphereCollider::CheckShape() const {
    CheckCenter(_center);
    CheckRadius(_radius);
}

// Absolute values keep a mirrored scale from giving a negative radius: 0.5 under (1, -3, 2)
// becomes 1.5.
float SphereCollider::WorldRadius(const glm::vec3& scale) const {
    const glm::vec3 s = glm::abs(scale);
    return _radius * std::max({s.x, s.y, s.z});
}

BuiltShape SphereCollider::BuildShape(const glm::vec3& scale) const {
    return BuiltShape{std::make_unique<btSphereShape>(WorldRadius(scale)), nullptr};
}

physics::Bounds SphereCollider::ShapeBounds(const ShapePose& pose) const {
    const glm::vec3 centre = pose.ToWorld(_center);
    const glm::vec3 extent(WorldRadius(pose.scale));
    return physics::Bounds::FromMinMax(centre - extent, centre + extent);
}

glm::vec3 SphereCollider::ShapeClosestPoint(const ShapePose& pose, const glm::vec3& point) const {
    return ClosestPointOnBall(pose.ToWorld(_center), WorldRadius(pose.scale), point);
}

}  // namespace engine::physics
