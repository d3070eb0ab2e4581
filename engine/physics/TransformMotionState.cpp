/*
 * Converts poses between a collider and Bullet in both directions, with the shape's centre as the
 * body's origin.
 */
#include "engine/physics/TransformMotionState.hpp"

#include "engine/physics/BulletConvert.hpp"
#include "engine/physics/Collider.hpp"

namespace engine::physics {

btTransform TransformMotionState::BodyTransform(const Collider& collider) {
    return btTransform(ToBullet(collider._pose.rotation), ToBullet(collider.ShapeCentre()));
}

// Reads the collider's stored pose, not its live transform.
void TransformMotionState::getWorldTransform(btTransform& worldTransform) const {
    worldTransform = BodyTransform(_collider);
}

// The origin passed on is the shape's centre, not the object's position.
void TransformMotionState::setWorldTransform(const btTransform& worldTransform) {
    _collider.ApplySimulatedPose(ToGlm(worldTransform.getOrigin()), ToGlm(worldTransform.getRotation()));
}

}  // namespace engine::physics
