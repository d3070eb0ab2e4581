// Colliders: the shape a scene object occupies in the physics world. A collider takes part (queries,
// contacts, its object's rigid body) while it is enabled on an active object, in the world registered
// as the scene manager's PhysicsWorld service. Shapes scale with the transform's lossy scale. Bounds,
// ClosestPoint and OverlapsSphere are exact and read the transform as it is now, in or out of a world.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>

#include "engine/assets/TypeDescriptor.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Bounds.hpp"
#include "engine/physics/ShapeGeometry.hpp"

class btCollisionShape;
class btRigidBody;

namespace engine::physics {

class ContactTracker;
class PhysicsWorld;
class Rigidbody;
class TransformMotionState;

enum class ColliderShape { Box, Sphere, Capsule, Mesh };

/// How the world moves a collider: not at all (no rigid body), after its transform (kinematic body), or
/// by simulation (dynamic body).
enum class BodyKind { Static, Kinematic, Dynamic };

/// A Bullet shape together with the data it reads from (a mesh's triangles), which must outlive it.
struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;
    std::shared_ptr<const void> data;
};

class Collider : public Component, private TransformWatcher {
public:
    ~Collider() override;

    bool IsTrigger() const { return _isTrigger; }
    /// A trigger reports overlaps through OnTrigger* and never pushes or stops anything.
    void SetIsTrigger(bool isTrigger);

    virtual ColliderShape Shape() const = 0;
    /// The object's physics layer.
    int Layer() const;
    /// Rank of the collider in the order colliders were created; queries return colliders in this order.
    std::uint64_t CreationIndex() const { return _creationIndex; }

    /// World axis-aligned box around the shape, exact (no collision margin).
    physics::Bounds Bounds() const;
    /// The point of the shape nearest to `point`: `point` itself when it lies inside.
    glm::vec3 ClosestPoint(const glm::vec3& point) const;
    /// Whether the shape touches or overlaps the ball. Throws ArgumentOutOfRangeError for a negative or
    /// non-finite radius, ArgumentError for a non-finite centre.
    bool OverlapsSphere(const glm::vec3& centre, float radius) const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// The fields every collider stores ("IsTrigger"), for the shapes' Describe.
    template <class T>
    static void DescribeCollider(assets::TypeDescriptor<T>& d) {
        d.Field("IsTrigger", &Collider::_isTrigger);
    }

    Collider();

    /// Shape setters call it: the world rebuilds the Bullet shape at its next sync.
    void ShapeChanged();

    /// Refuses, with the setters' errors, shape values that reached the fields without the setters
    /// (from a data file); runs before the collider joins a world.
    virtual void CheckShape() const {}
    /// Offset of the shape from the object's origin, in the object's local space (scaled with it).
    virtual glm::vec3 LocalCenter() const { return glm::vec3(0.0f); }
    /// The Bullet shape for the object's lossy scale; no shape (null) while there is nothing to collide.
    virtual BuiltShape BuildShape(const glm::vec3& scale) const = 0;
    virtual physics::Bounds ShapeBounds(const ShapePose& pose) const = 0;
    virtual glm::vec3 ShapeClosestPoint(const ShapePose& pose, const glm::vec3& point) const = 0;
    /// Exact ball test; by default through ShapeClosestPoint.
    virtual bool ShapeOverlapsSphere(const ShapePose& pose, const glm::vec3& centre, float radius) const;

private:
    friend class ContactTracker;
    friend class PairFilter;
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend class TransformMotionState;

    bool OnTransformChanged() override;
    /// Pairs with other colliders that nothing moves were left out while nobody heard them.
    void OnContactListenerAdded() override;

    /// World position of the shape's centre at the synced pose, where Bullet has its body.
    glm::vec3 ShapeCentre() const { return _pose.ToWorld(LocalCenter()); }
    /// Takes a freshly built shape; makes the body on first use. The body must be out of the simulation.
    void InstallShape(BuiltShape built);
    /// The motion state hands the simulated pose of the shape's frame back here.
    void ApplySimulatedPose(const glm::vec3& shapeCentre, const glm::quat& rotation);

    std::uint64_t _creationIndex;
    bool _isTrigger = false;
    bool _reportedMissingWorld = false;
    bool _reportedConcaveBody = false;

    // Kept by the world while the collider takes part.
    PhysicsWorld* _world = nullptr;
    /// Its object's transform, reached without a trip through the object.
    Transform* _transform = nullptr;
    std::size_t _memberIndex = 0;
    bool _inSimulation = false;
    bool _queued = false;
    /// The world's list that holds the collider: to sync (queued, or synced out of turn by a masked
    /// query), or waiting as a static trigger that steps leave unsynced.
    enum class SyncList : std::uint8_t { None, Dirty, Waiting };
    SyncList _list = SyncList::None;
    /// Counted among the world's listening members.
    bool _listening = false;
    bool _settling = false;
    /// Pairs the contact tracker holds with this collider in them.
    std::size_t _contactPairs = 0;
    bool _shapeDirty = true;
    bool _applyingSimulation = false;
    BodyKind _kind = BodyKind::Static;
    /// The transform's pose at the last sync (or as last simulated): what Bullet has.
    ShapePose _pose;
    /// How far from the object's origin the shape reaches at _pose.scale, in any rotation.
    float _reach = 0.0f;
    Ref<Rigidbody> _rigidbody;

    // Bullet objects, in creation order so they are freed in reverse.
    std::shared_ptr<const void> _shapeData;
    std::unique_ptr<btCollisionShape> _shape;
    std::unique_ptr<TransformMotionState> _motionState;
    std::unique_ptr<btRigidBody> _body;
};

}  // namespace engine::physics
