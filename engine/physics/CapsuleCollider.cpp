/*
 * Models a capsule as a segment between two cap centres plus a radius. ScaledExtent is the one
 * place where scale is applied: BuildShape passes its result to Bullet, while WorldCore places it
 * in the world for the bounds and closest-point queries. Setters check before they store, so a
 * throw leaves the old value in place and ShapeChanged is not called.
 */
#include "engine/physics/CapsuleCollider.hpp"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <string>

#include "engine/physics/ArgumentChecks.hpp"

namespace engine::physics {
namespace {

void CheckCenter(const glm::vec3& center) {
    RequireFinite(center, "CapsuleCollider centre");
}
void CheckRadius(float radius) {
    RequireNonNegative(radius, "CapsuleCollider radius");
}
void CheckHeight(float height) {
    RequireNonNegative(height, "CapsuleCollider height");
}
// The direction is used as a vector index in ScaledExtent and WorldCore, so a value outside 0 to 2
// would reach past the components.
void CheckDirection(int direction) {
    if (direction < 0 || direction > 2)
        throw ArgumentOutOfRangeError("CapsuleCollider direction " + std::to_string(direction) +
                                      " is not 0, 1 or 2 (x, y or z).");
}

}  // namespace

void CapsuleCollider::SetCenter(const glm::vec3& center) {
    CheckCenter(center);
    _center = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    CheckRadius(radius);
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    CheckHeight(height);
    _height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    CheckDirection(direction);
    _direction = direction;
    ShapeChanged();
}

void CapsuleCollider::CheckShape() const {
    CheckCenter(_center);
    CheckRadius(_radius);
    CheckHeight(_height);
    CheckDirection(_direction);
}

// With the default radius 0.5, height 2 and y axis, scale (1, 3, 2) gives radius 1 and half height
// 3, so halfSegment is 2. Scale (2, 1, 3) gives radius 1.5, which lifts the half height from 1 to
// 1.5 and leaves halfSegment 0, a ball. The max keeps halfSegment from going negative, and abs
// lets mirrored scales work.
CapsuleCollider::Extent CapsuleCollider::ScaledExtent(const glm::vec3& scale) const {
    const glm::vec3 s = glm::abs(scale);
    const float radius = _radius * std::max(s[(_direction + 1) % 3], s[(_direction + 2) % 3]);
    const float halfHeight = std::max(0.5f * _height * s[_direction], radius);
    return Extent{radius, halfHeight - radius};
}

// The offset is only rotated, because the extent already includes the scale.
CapsuleCollider::Core CapsuleCollider::WorldCore(const ShapePose& pose) const {
    const Extent extent = ScaledExtent(pose.scale);
    glm::vec3 axis(0.0f);
    axis[_direction] = extent.halfSegment;
    const glm::vec3 centre = pose.ToWorld(_center);
    const glm::vec3 offset = pose.rotation * axis;
    return Core{centre - offset, centre + offset, extent.radius};
}

BuiltShape CapsuleCollider::BuildShape(const glm::vec3& scale) const {
    const Extent extent = ScaledExtent(scale);
    // Bullet's capsule height is the distance between the cap centres.
    const float segment = 2.0f * extent.halfSegment;
    // Bullet has a separate class for each axis; the default case is z, the one direction left
    // after CheckDirection.
    std::unique_ptr<btCollisionShape> shape;
    switch (_direction) {
        case 0:
            shape = std::make_unique<btCapsuleShapeX>(extent.radius, segment);
            break;
        case 1:
            shape = std::make_unique<btCapsuleShape>(extent.radius, segment);
            break;
        default:
            shape = std::make_unique<btCapsuleShapeZ>(extent.radius, segment);
            break;
    }
    return BuiltShape{std::move(shape), nullptr};
}

// Either end may be the lower one on a given axis once rotated, hence the min and max per
// component before widening by the radius.
physics::Bounds CapsuleCollider::ShapeBounds(const ShapePose& pose) const {
    const Core core = WorldCore(pose);
    const glm::vec3 extent(core.radius);
    return physics::Bounds::FromMinMax(glm::min(core.a, core.b) - extent, glm::max(core.a, core.b) + extent);
}

glm::vec3 CapsuleCollider::ShapeClosestPoint(const ShapePose& pose, const glm::vec3& point) const {
    const Core core = WorldCore(pose);
    return ClosestPointOnBall(ClosestPointOnSegment(core.a, core.b, point), core.radius, point);
}

}  // namespace engine::physics
