/*
 * Gives a box to Bullet and answers bounds and closest-point queries from the same half extents,
 * so all three agree on its size. Setters check a value before storing it, so a refused one leaves
 * the collider unchanged, and then report the change through ShapeChanged.
 */
#include "engine/physics/BoxCollider.hpp"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/physics/ArgumentChecks.hpp"
#include "engine/physics/BulletConvert.hpp"

namespace engine::physics {
namespace {

void CheckCenter(const glm::vec3& center) {
    RequireFinite(center, "BoxCollider centre");
}
void CheckSize(const glm::vec3& size) {
    RequireNonNegative(size, "BoxCollider size");
}

}  // namespace

void BoxCollider::SetCenter(const glm::vec3& center) {
    CheckCenter(center);
    _center = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const glm::vec3& size) {
    CheckSize(size);
    _size = size;
    ShapeChanged();
}

void BoxCollider::CheckShape() const {
    CheckCenter(_center);
    CheckSize(_size);
}

// The shape is centred on its own origin; the offset is available separately through LocalCenter.
BuiltShape BoxCollider::BuildShape(const glm::vec3& scale) const {
    const glm::vec3 half = HalfExtents(scale);
    // For a box 0.1 thin, half is 0.05 and the margin is capped at 0.01; a smaller margin stays.
    auto shape = std::make_unique<btBoxShape>(ToBullet(half));
    // Bullet's box keeps its margin inside the half extents, so a margin wider than a thin box would
    // turn it inside out.
    shape->setMargin(std::min(shape->getMargin(), 0.2f * std::min({half.x, half.y, half.z})));
    return BuiltShape{std::move(shape), nullptr};
}

physics::Bounds BoxCollider::ShapeBounds(const ShapePose& pose) const {
    return OrientedBoxBounds(pose.ToWorld(_center), pose.rotation, HalfExtents(pose.scale));
}

glm::vec3 BoxCollider::ShapeClosestPoint(const ShapePose& pose, const glm::vec3& point) const {
    return ClosestPointOnBox(pose.ToWorld(_center), pose.rotation, HalfExtents(pose.scale), point);
}

}  // namespace engine::physics
