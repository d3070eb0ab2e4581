/*
 * Holds a rigid body's settings and passes forces to the Bullet body owned by its collider. A
 * changed setting makes the world take that body out and insert it again, which is when mass,
 * gravity and kind are read. Forces first sync moved transforms, then reach the body only if it is
 * dynamic.
 */
#include "engine/physics/Rigidbody.hpp"

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/ArgumentChecks.hpp"
#include "engine/physics/BulletConvert.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine::physics {
namespace {

void CheckMass(float mass) {
    // The negated test also catches NaN, for which every comparison is false; infinity passes it
    // and is caught by isfinite.
    if (!(mass > 0.0f) || !std::isfinite(mass))
        throw ArgumentOutOfRangeError("Rigidbody mass " + std::to_string(mass) + " must be positive.");
}

}  // namespace

void Rigidbody::SetMass(float mass) {
    CheckMass(mass);
    // An unchanged value returns early because a refresh removes and reinserts the body.
    if (mass == _mass) return;
    _mass = mass;
    SettingsChanged();
}

void Rigidbody::SetUseGravity(bool useGravity) {
    if (useGravity == _useGravity) return;
    _useGravity = useGravity;
    SettingsChanged();
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
    if (isKinematic == _isKinematic) return;
    _isKinematic = isKinematic;
    SettingsChanged();
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    RequireFinite(force, "Rigidbody.AddForce: the force");
    Collider* collider = DynamicCollider();
    if (!collider) return;
    btRigidBody& body = *collider->_body;
    // Bullet does not move a sleeping body, so it is woken first.
    body.activate(true);
    if (mode == ForceMode::Impulse)
        body.applyCentralImpulse(ToBullet(force));
    else
        body.applyCentralForce(ToBullet(force));
}

void Rigidbody::AddRelativeTorque(const glm::vec3& torque, ForceMode mode) {
    RequireFinite(torque, "Rigidbody.AddRelativeTorque: the torque");
    Collider* collider = DynamicCollider();
    if (!collider) return;
    btRigidBody& body = *collider->_body;
    body.activate(true);
    // Bullet wants world axes: for a body turned 90 degrees about Y, a torque of (1, 0, 0) becomes
    // (0, 0, -1).
    const btVector3 worldTorque = body.getWorldTransform().getBasis() * ToBullet(torque);
    if (mode == ForceMode::Impulse)
        body.applyTorqueImpulse(worldTorque);
    else
        body.applyTorque(worldTorque);
}

glm::vec3 Rigidbody::Velocity() const {
    const Collider* collider = _collider.Get();
    return collider ? ToGlm(collider->_body->getLinearVelocity()) : glm::vec3(0.0f);
}

glm::vec3 Rigidbody::AngularVelocity() const {
    const Collider* collider = _collider.Get();
    return collider ? ToGlm(collider->_body->getAngularVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::OnEnable() {
    // A mass from a data file has not been through SetMass.
    CheckMass(_mass);
    // Set before Refresh, since ChooseKind passes over a body that is not participating.
    _participating = true;
    Collider* collider = GetObject().GetComponent<Collider>();
    // A collider that joins a world later picks this body up itself in ChooseKind.
    if (collider && collider->_world) collider->_world->Refresh(*collider);
}

void Rigidbody::OnDisable() {
    // Cleared first, so that the refresh detaches this body and makes the collider static.
    _participating = false;
    if (Collider* collider = _collider.Get()) collider->_world->Refresh(*collider);
}

void Rigidbody::SettingsChanged() {
    if (Collider* collider = _collider.Get()) collider->_world->Refresh(*collider);
}

Collider* Rigidbody::DynamicCollider() {
    // Forces act on the pose game code gave the transform, which may not have reached Bullet yet.
    if (Collider* collider = _collider.Get()) collider->_world->SyncTransforms();
    // Read again because the sync can rebuild the collider and detach it from this body.
    Collider* collider = _collider.Get();
    if (!collider && !_isKinematic && !_reportedNoCollider) {
        Log::Error("Rigidbody on '" + GetObject().Path() +
                   "' has no collider of its object in a physics world; forces on it are ignored.");
        _reportedNoCollider = true;
    }
    // A mesh collider is simulated as kinematic even when _isKinematic is false, so it gets no
    // forces either.
    return collider && collider->_kind == BodyKind::Dynamic ? collider : nullptr;
}

}  // namespace engine::physics
