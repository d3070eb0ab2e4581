// The physics world: owns every Bullet object (configuration, dispatcher, broadphase, solver, dynamics
// world), knows the colliders taking part, answers sphere queries through the broadphase and runs the
// fixed step with its contact callbacks. The engine makes one and registers it as the scene manager's
// PhysicsWorld service, where colliders find it. Poses that game code gives transforms reach Bullet
// through SyncTransforms, which every query and step runs first; it touches only the colliders whose
// transforms changed since. While no collider's object has a component with contact callbacks, a step
// leaves the poses of static triggers for the next query: nothing in a step could tell where they are.
//
// Contacts: a pair with a trigger on either side reports OnTriggerEnter / Stay / Exit whatever bodies
// the two have (colliders without rigid bodies included); two solids report OnCollisionEnter only when
// one of them is a dynamic body. Colliders of one object never meet, nor do two mesh colliders (Bullet
// has no test between two concave shapes). Shapes closer than 0.01 units count as touching.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/physics/Collider.hpp"
#include "engine/physics/ContactTracker.hpp"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btConstraintSolver;
class btDiscreteDynamicsWorld;

namespace engine::physics {

class PairFilter;

class PhysicsWorld {
public:
    /// Units per second squared.
    static constexpr glm::vec3 Gravity{0.0f, -9.81f, 0.0f};

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Advances the simulation by exactly one step of `deltaTime` seconds, writes the poses of dynamic
    /// bodies back to their transforms, then runs the contact and trigger callbacks. Throws
    /// ArgumentOutOfRangeError unless `deltaTime` is positive and finite. Not from inside a callback.
    void Step(float deltaTime);

    /// Pushes the poses (and scales) of transforms changed by game code into Bullet. The all-layer query
    /// calls it itself, a step and a masked query sync what they need; it costs nothing when no
    /// transform changed.
    void SyncTransforms();

    /// Every collider taking part whose shape touches or overlaps the ball, on every layer, triggers
    /// included, in collider creation order. The list stays valid until the next call on the world.
    /// Throws ArgumentOutOfRangeError for a negative or non-finite radius, ArgumentError for a
    /// non-finite centre.
    const std::vector<Collider*>& OverlapSphere(const glm::vec3& centre, float radius);
    /// The colliders of the all-layer query that lie on a layer of `layers` (bit n for layer n), in the
    /// same order, at the cost of the colliders on those layers only: nothing else is synced or tested.
    const std::vector<Collider*>& OverlapSphere(const glm::vec3& centre, float radius, std::uint32_t layers);

private:
    friend class Collider;
    friend class Rigidbody;

    // Called by colliders and rigid bodies.
    void Add(Collider& collider);
    /// Takes the collider out and ends its trigger pairs (OnTriggerExit on both sides).
    void Remove(Collider& collider);
    /// Takes a collider that is being destroyed out without calling anything or reading its transform.
    void Drop(Collider& collider);
    /// Re-reads the collider's trigger flag and rigid body settings.
    void Refresh(Collider& collider);
    void Enqueue(Collider& collider);
    void NoteSimulated(Collider& collider);
    /// A component with contact callbacks joined the collider's object.
    void NoteListener(Collider& collider);

    /// Syncs the queued colliders; with `everything` false, static triggers are moved to the waiting
    /// list instead, and those already waiting stay there.
    void SyncQueued(bool everything);
    /// A queued collider whose Bullet pose nothing but a query reads while nobody hears contacts, and
    /// whose transform alone tells a query where its shape is.
    static bool MayWait(const Collider& collider);
    /// The members on `layers`, in creation order, rebuilt when members or layers changed.
    const std::vector<Collider*>& MembersOn(std::uint32_t layers);

    void Unregister(Collider& collider);
    void DetachRigidbody(Collider& collider);
    void Sync(Collider& collider);
    /// Takes a queued collider off the queue, so that its transform tells it of changes again, and
    /// syncs it.
    void SyncOutOfQueue(Collider& collider);
    void InsertBody(Collider& collider);
    void RemoveBody(Collider& collider);
    void PushPose(Collider& collider);
    /// Wakes the bodies in contact with `body`, which is about to move or go.
    void WakeTouching(const btCollisionObject& body);
    /// Keeps a static collider awake for the next step, so that its pairs are tested once.
    void Settle(Collider& collider);
    /// The kind of body the collider gets now, attaching it to its object's rigid body when that drives it.
    BodyKind ChooseKind(Collider& collider);

    // Bullet's objects, in creation order so they are torn down in reverse.
    std::unique_ptr<PairFilter> _pairFilter;
    std::unique_ptr<btCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;

    std::vector<Collider*> _members;
    /// Colliders whose transforms changed; a collider synced out of turn stays listed, unqueued.
    std::vector<Collider*> _dirty;
    /// Queued static triggers left unsynced by steps; the all-layer query tests them where they are.
    std::vector<Collider*> _waiting;
    std::vector<Collider*> _candidates;
    /// All-layer queries since the last step, counted up to the one that syncs the waiting triggers.
    int _waitingScans = 0;
    /// Members on _layerMembersMask, for the masked queries, and what they were collected from.
    std::vector<Collider*> _layerMembers;
    std::uint32_t _layerMembersMask = 0;
    std::uint64_t _layerMembersVersion = 0;
    std::uint64_t _layerMembersLayerChanges = 0;
    /// Counts Add and Unregister calls, so that _layerMembers knows when it is stale.
    std::uint64_t _membersVersion = 1;
    /// Members whose objects had a component with contact callbacks when counted.
    std::size_t _listeningMembers = 0;
    std::vector<Collider*> _simulated;
    std::vector<Collider*> _settling;
    std::vector<Collider*> _results;
    ContactTracker _contacts;
    /// Dynamic bodies in the simulation: only they can be asleep on something that moves.
    std::size_t _dynamicBodies = 0;
    bool _stepping = false;
};

}  // namespace engine::physics
