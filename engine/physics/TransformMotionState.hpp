// The one bridge between Bullet's bodies and scene transforms: Bullet reads a body's pose from here
// (the collider's synced pose, which is how kinematic bodies follow their transforms) and hands the
// simulated pose of dynamic bodies back here after each step, which writes it to the transform.
#pragma once

#include <LinearMath/btMotionState.h>
#include <LinearMath/btTransform.h>

namespace engine::physics {

class Collider;

class TransformMotionState final : public btMotionState {
public:
    explicit TransformMotionState(Collider& collider) : _collider(collider) {}

    /// The frame of the collider's shape (its centre) at the collider's last synced pose.
    static btTransform BodyTransform(const Collider& collider);

    void getWorldTransform(btTransform& worldTransform) const override;
    void setWorldTransform(const btTransform& worldTransform) override;

private:
    Collider& _collider;
};

}  // namespace engine::physics
