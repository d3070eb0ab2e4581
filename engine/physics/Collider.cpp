#include "engine/physics/Collider.hpp"

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/ArgumentChecks.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/TransformMotionState.hpp"

namespace engine::physics {
namespace {

std::uint64_t NextCreationIndex() {
    static std::uint64_t next = 0;
    return next++;
}

}  // namespace

Collider::Collider() : _creationIndex(NextCreationIndex()) {}

Collider::~Collider() {
    // Normally OnDisable has already taken the collider out; this covers a world still holding it.
    if (_world) _world->Drop(*this);
}

void Collider::SetIsTrigger(bool isTrigger) {
    if (_isTrigger == isTrigger) return;
    _isTrigger = isTrigger;
    if (_world) _world->Refresh(*this);
}

int Collider::Layer() const {
    return GetObject().Layer();
}

physics::Bounds Collider::Bounds() const {
    return ShapeBounds(PoseOf(GetTransform()));
}

glm::vec3 Collider::ClosestPoint(const glm::vec3& point) const {
    return ShapeClosestPoint(PoseOf(GetTransform()), point);
}

bool Collider::OverlapsSphere(const glm::vec3& centre, float radius) const {
    RequireNonNegative(radius, "Sphere radius");
    RequireFinite(centre, "Sphere centre");
    return ShapeOverlapsSphere(PoseOf(GetTransform()), centre, radius);
}

bool Collider::ShapeOverlapsSphere(const ShapePose& pose, const glm::vec3& centre, float radius) const {
    // Squares are compared to avoid a root, and an exact touch counts: distance 2 with radius 2
    // gives 4 <= 4.
    return DistanceSquared(ShapeClosestPoint(pose, centre), centre) <= radius * radius;
}

void Collider::OnEnable() {
    // Runs before the world lookup, so a shape that throws here is never added.
    CheckShape();
    PhysicsWorld* world = GetObject().Manager().Service<PhysicsWorld>();
    if (!world) {
        if (!_reportedMissingWorld)
            Log::Error(TypeName() + " on '" + GetObject().Path() +
                       "' found no PhysicsWorld service and takes no part in physics.");
        // Limits the error to one per collider; each later enable still looks for the world again.
        _reportedMissingWorld = true;
        return;
    }
    world->Add(*this);
}

void Collider::OnDisable() {
    if (_world) _world->Remove(*this);
}

void Collider::ShapeChanged() {
    _shapeDirty = true;
    if (_world) _world->Enqueue(*this);
}

bool Collider::OnTransformChanged() {
    // Our own write-back of a simulated pose is already what Bullet has.
    if (_applyingSimulation) return true;
    _world->Enqueue(*this);
    // Queued, the collider reads its transform when synced: later changes have nothing to add until
    // then (the world has the transform tell it again when it takes it off the queue).
    return false;
}

void Collider::OnContactListenerAdded() {
    if (!_world) return;
    _world->NoteListener(*this);
    _world->Refresh(*this);
}

void Collider::InstallShape(BuiltShape built) {
    // The old shape goes before the data it reads from.
    std::shared_ptr<const void> oldData = std::exchange(_shapeData, std::move(built.data));
    // Both old values live until the function returns, so the body has its new shape before the
    // old one is freed.
    std::unique_ptr<btCollisionShape> oldShape = std::exchange(_shape, std::move(built.shape));
    if (!_shape) {
        // The body holds raw pointers to the motion state and shape, so it goes first.
        _body.reset();
        _motionState.reset();
        return;
    }
    if (_body) {
        _body->setCollisionShape(_shape.get());
        return;
    }
    _motionState = std::make_unique<TransformMotionState>(*this);
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, _motionState.get(), _shape.get());
    _body = std::make_unique<btRigidBody>(info);
    // ColliderOf reads this pointer to get from a Bullet object back to its collider.
    _body->setUserPointer(this);
}

void Collider::ApplySimulatedPose(const glm::vec3& shapeCentre, const glm::quat& rotation) {
    _pose.rotation = rotation;
    // Undoes the centre offset: centre x 5, no rotation, scale 2 and local centre x 1 give
    // position x 3.
    _pose.position = shapeCentre - rotation * (_pose.scale * LocalCenter());
    // SetPositionAndRotation can call OnTransformChanged, which must not queue this pose as a new
    // change.
    _applyingSimulation = true;
    GetTransform().SetPositionAndRotation(_pose.position, _pose.rotation);
    _applyingSimulation = false;
    _world->NoteSimulated(*this);
}

}  // namespace engine::physics
