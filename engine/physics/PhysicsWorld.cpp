#include "engine/physics/PhysicsWorld.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include "engine/core/Errors.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/ArgumentChecks.hpp"
#include "engine/physics/BulletConvert.hpp"
#include "engine/physics/CollisionRules.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/TransformMotionState.hpp"

namespace engine::physics {
namespace {

// Clears the stepping flag however the step ends.
struct SteppingScope {
    explicit SteppingScope(bool& flag) : _flag(flag) { _flag = true; }
    ~SteppingScope() { _flag = false; }
    bool& _flag;
};

// Collects the colliders whose broadphase boxes meet the query box.
class CandidateCollector final : public btBroadphaseAabbCallback {
public:
    explicit CandidateCollector(std::vector<Collider*>& out) : _out(out) {}
    bool process(const btBroadphaseProxy* proxy) override {
        _out.push_back(&ColliderOf(*static_cast<const btCollisionObject*>(proxy->m_clientObject)));
        return true;
    }

private:
    std::vector<Collider*>& _out;
};

// Wakes the sleeping dynamic bodies whose broadphase boxes meet the query box.
class SleeperWaker final : public btBroadphaseAabbCallback {
public:
    bool process(const btBroadphaseProxy* proxy) override {
        // activate() leaves static and kinematic objects as they are.
        static_cast<btCollisionObject*>(proxy->m_clientObject)->activate();
        return true;
    }
};

// Queries answer in the order colliders were created.
bool CreatedEarlier(const Collider* a, const Collider* b) {
    return a->CreationIndex() < b->CreationIndex();
}

// The distance from `origin` to the farthest corner of `bounds`: a shape inside the bounds reaches no
// farther from its origin however it is turned.
float FarthestCorner(const Bounds& bounds, const glm::vec3& origin) {
    return glm::length(glm::max(glm::abs(bounds.min - origin), glm::abs(bounds.max - origin)));
}

// Whether the ball's box meets a broadphase box, as Bullet's box test decides it. A synced collider's
// broadphase box holds its shape with room to spare.
bool BallMeetsBox(const glm::vec3& centre, float radius, const btBroadphaseProxy& box) {
    return TestAabbAgainstAabb2(ToBullet(centre - glm::vec3(radius)), ToBullet(centre + glm::vec3(radius)),
                                box.m_aabbMin, box.m_aabbMax);
}

// Whether a shape reaching `reach` from `origin` may touch the ball. Generous by a margin far above
// the rounding of the exact test that follows, which alone decides.
bool MayTouch(const glm::vec3& origin, float reach, const glm::vec3& centre, float radius) {
    const float limit = (reach + radius) * 1.001f + 1e-4f;
    return DistanceSquared(origin, centre) <= limit * limit;
}

}  // namespace

PhysicsWorld::PhysicsWorld()
    : _pairFilter(std::make_unique<PairFilter>()),
      _configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      _dispatcher(std::make_unique<btCollisionDispatcher>(_configuration.get())),
      _broadphase(std::make_unique<btDbvtBroadphase>()),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _world(std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                       _configuration.get())) {
    // Triggers without rigid bodies meet static colliders on purpose; Bullet would print a warning.
    _dispatcher->setDispatcherFlags(_dispatcher->getDispatcherFlags() |
                                    btCollisionDispatcher::CD_STATIC_STATIC_REPORTED);
    _broadphase->getOverlappingPairCache()->setOverlapFilterCallback(_pairFilter.get());
    _world->setGravity(ToBullet(Gravity));
    // Colliders moved by game code update their own boxes at sync; sleeping and static ones stay put.
    _world->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
    // Colliders that outlive the world go inert; they are still alive, so their transforms are too.
    _contacts.Clear();
    while (!_members.empty()) {
        Collider& collider = *_members.back();
        RemoveBody(collider);
        collider.GetTransform().RemoveWatcher(&collider);
        Unregister(collider);
    }
}

void PhysicsWorld::Step(float deltaTime) {
    assert(!_stepping && "PhysicsWorld::Step called from inside a physics callback");
    if (!(deltaTime > 0.0f) || !std::isfinite(deltaTime))
        throw ArgumentOutOfRangeError("Physics step " + std::to_string(deltaTime) + " s must be positive.");
    // Without anyone to hear contacts, a static trigger's pose can change nothing in the step.
    SyncQueued(_listeningMembers > 0);
    _waitingScans = 0;
    const SteppingScope stepping(_stepping);
    // No sub-steps: exactly one step of deltaTime, and the motion states get the step's end pose.
    _world->stepSimulation(deltaTime, 0);
    // Static colliders sleep between moves: Bullet skips pairs of two sleeping objects and keeps their
    // contacts as they were, which is right for two things that have not moved.
    for (Collider* collider : _settling) {
        collider->_settling = false;
        if (collider->_kind == BodyKind::Static) collider->_body->forceActivationState(ISLAND_SLEEPING);
    }
    _settling.clear();
    // Bullet sized the broadphase boxes before moving the bodies; queries after the step need the new ones.
    for (Collider* collider : _simulated)
        if (collider->_inSimulation) _world->updateSingleAabb(collider->_body.get());
    _simulated.clear();
    _contacts.Update(*_dispatcher);
}

void PhysicsWorld::SyncTransforms() {
    SyncQueued(true);
}

void PhysicsWorld::SyncQueued(bool everything) {
    // Index walk, in case anything reached from here queues more colliders.
    for (std::size_t i = 0; i < _dirty.size(); ++i) {
        Collider& collider = *_dirty[i];
        collider._list = Collider::SyncList::None;
        if (!collider._queued) continue;
        if (!everything && MayWait(collider)) {
            collider._list = Collider::SyncList::Waiting;
            _waiting.push_back(&collider);
            continue;
        }
        SyncOutOfQueue(collider);
    }
    _dirty.clear();
    if (!everything) return;
    for (std::size_t i = 0; i < _waiting.size(); ++i) {
        Collider& collider = *_waiting[i];
        collider._list = Collider::SyncList::None;
        if (!collider._queued) continue;
        SyncOutOfQueue(collider);
    }
    _waiting.clear();
}

bool PhysicsWorld::MayWait(const Collider& collider) {
    return collider._isTrigger && collider._kind == BodyKind::Static && collider._inSimulation && !collider._shapeDirty;
}

const std::vector<Collider*>& PhysicsWorld::OverlapSphere(const glm::vec3& centre, float radius) {
    RequireNonNegative(radius, "Sphere radius");
    RequireFinite(centre, "Sphere centre");
    // The first queries after a step test the waiting triggers at their transforms' poses, which a sync
    // would give them; a later one syncs them, so that many queries between two steps cost what they
    // cost before triggers waited. A sync of triggers that have moved since it last ran puts each one
    // back into the broadphase, dearer than many scans of it: a frame that runs no step (the display
    // faster than the physics) asks again without paying it. One whose scale changed needs its shape
    // rebuilt and is synced.
    constexpr int ScansBeforeSync = 8;
    SyncQueued(_waitingScans == ScansBeforeSync);
    _waitingScans = std::min(_waitingScans + 1, ScansBeforeSync);
    _results.clear();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _waiting.size(); ++i) {
        Collider& collider = *_waiting[i];
        if (collider._queued && MayWait(collider)) {
            const Transform& transform = *collider._transform;
            if (transform.LossyScale() == collider._pose.scale) {
                _waiting[kept++] = &collider;
                // Most waiting triggers are far away: told so from where the object is, uncached.
                if (MayTouch(transform.PositionUncached(), collider._reach, centre, radius) &&
                    collider.ShapeOverlapsSphere(PoseOf(transform), centre, radius))
                    _results.push_back(&collider);
                continue;
            }
        }
        collider._list = Collider::SyncList::None;
        if (!collider._queued) continue;
        SyncOutOfQueue(collider);
    }
    _waiting.resize(kept);
    _candidates.clear();
    CandidateCollector collector(_candidates);
    _broadphase->aabbTest(ToBullet(centre - glm::vec3(radius)), ToBullet(centre + glm::vec3(radius)), collector);
    // Bullet's boxes of the waiting triggers are stale: they were tested above.
    for (Collider* collider : _candidates)
        if (!collider->_queued && collider->ShapeOverlapsSphere(collider->_pose, centre, radius))
            _results.push_back(collider);
    std::sort(_results.begin(), _results.end(), CreatedEarlier);
    return _results;
}

const std::vector<Collider*>& PhysicsWorld::OverlapSphere(const glm::vec3& centre, float radius, std::uint32_t layers) {
    RequireNonNegative(radius, "Sphere radius");
    RequireFinite(centre, "Sphere centre");
    _results.clear();
    for (Collider* candidate : MembersOn(layers)) {
        Collider& collider = *candidate;
        if (collider._queued) {
            // Synced as the all-layer query would; it stays listed until a walk of its list drops it.
            SyncOutOfQueue(collider);
        }
        // A collider out of the simulation has no shape and is not in the broadphase the other query walks.
        if (collider._inSimulation && BallMeetsBox(centre, radius, *collider._body->getBroadphaseHandle()) &&
            collider.ShapeOverlapsSphere(collider._pose, centre, radius))
            _results.push_back(&collider);
    }
    return _results;
}

const std::vector<Collider*>& PhysicsWorld::MembersOn(std::uint32_t layers) {
    if (layers == _layerMembersMask && _membersVersion == _layerMembersVersion &&
        SceneObject::LayerChanges() == _layerMembersLayerChanges)
        return _layerMembers;
    _layerMembers.clear();
    for (Collider* collider : _members)
        if (layers & (1u << collider->Layer())) _layerMembers.push_back(collider);
    std::sort(_layerMembers.begin(), _layerMembers.end(), CreatedEarlier);
    _layerMembersMask = layers;
    _layerMembersVersion = _membersVersion;
    _layerMembersLayerChanges = SceneObject::LayerChanges();
    return _layerMembers;
}

void PhysicsWorld::Add(Collider& collider) {
    assert(!collider._world && "collider added to a physics world twice");
    collider._world = this;
    collider._transform = &collider.GetTransform();
    collider._memberIndex = _members.size();
    _members.push_back(&collider);
    ++_membersVersion;
    if (collider.GetObject().ListensToContacts()) NoteListener(collider);
    collider.GetTransform().AddWatcher(&collider);
    collider._kind = BodyKind::Static;
    collider._shapeDirty = true;
    Sync(collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    assert(collider._world == this && "collider removed from a physics world it is not in");
    RemoveBody(collider);
    collider.GetTransform().RemoveWatcher(&collider);
    Unregister(collider);
    _contacts.Forget(collider);
}

void PhysicsWorld::Drop(Collider& collider) {
    RemoveBody(collider);
    Unregister(collider);
    _contacts.Drop(collider);
}

void PhysicsWorld::Unregister(Collider& collider) {
    Collider* last = _members.back();
    _members[collider._memberIndex] = last;
    last->_memberIndex = collider._memberIndex;
    _members.pop_back();
    ++_membersVersion;
    if (collider._listening) --_listeningMembers;
    collider._listening = false;
    if (collider._list == Collider::SyncList::Dirty) std::erase(_dirty, &collider);
    if (collider._list == Collider::SyncList::Waiting) std::erase(_waiting, &collider);
    collider._queued = false;
    collider._list = Collider::SyncList::None;
    if (collider._settling) std::erase(_settling, &collider);
    collider._settling = false;
    DetachRigidbody(collider);
    collider._world = nullptr;
}

void PhysicsWorld::DetachRigidbody(Collider& collider) {
    if (Rigidbody* rigidbody = collider._rigidbody.Get(); rigidbody && rigidbody->_collider.Get() == &collider)
        rigidbody->_collider = nullptr;
    collider._rigidbody = nullptr;
}

void PhysicsWorld::Refresh(Collider& collider) {
    // The body restarts from the transform's current pose: a kinematic body turned dynamic keeps it.
    SyncTransforms();
    if (!collider._inSimulation) return;
    RemoveBody(collider);
    InsertBody(collider);
}

void PhysicsWorld::Enqueue(Collider& collider) {
    if (collider._queued) return;
    collider._queued = true;
    if (collider._list != Collider::SyncList::None) return;
    collider._list = Collider::SyncList::Dirty;
    _dirty.push_back(&collider);
}

void PhysicsWorld::NoteListener(Collider& collider) {
    if (collider._listening) return;
    collider._listening = true;
    ++_listeningMembers;
}

void PhysicsWorld::NoteSimulated(Collider& collider) {
    _simulated.push_back(&collider);
}

void PhysicsWorld::SyncOutOfQueue(Collider& collider) {
    collider._queued = false;
    collider._transform->WatchAgain(&collider);
    Sync(collider);
}

void PhysicsWorld::Sync(Collider& collider) {
    const ShapePose pose = PoseOf(*collider._transform);
    const bool rebuild = collider._shapeDirty || pose.scale != collider._pose.scale;
    collider._pose = pose;
    if (!rebuild) {
        if (collider._inSimulation) PushPose(collider);
        return;
    }
    RemoveBody(collider);
    collider._shapeDirty = false;
    collider._reach = FarthestCorner(collider.ShapeBounds(pose), pose.position);
    collider.InstallShape(collider.BuildShape(pose.scale));
    if (collider._body)
        InsertBody(collider);
    else
        DetachRigidbody(collider);
}

void PhysicsWorld::PushPose(Collider& collider) {
    btRigidBody& body = *collider._body;
    const btTransform transform = TransformMotionState::BodyTransform(collider);
    if (collider._kind == BodyKind::Kinematic) {
        // Its last stepped pose stays the start of its move, so the move becomes its velocity at the
        // next step.
        body.setWorldTransform(transform);
    } else {
        // Teleported, with the inertia turned to the new orientation.
        body.setCenterOfMassTransform(transform);
        if (collider._kind == BodyKind::Dynamic) body.activate(true);
        if (collider._kind == BodyKind::Static) {
            WakeTouching(body);
            Settle(collider);
        }
    }
    _world->updateSingleAabb(&body);
}

BodyKind PhysicsWorld::ChooseKind(Collider& collider) {
    Rigidbody* rigidbody = collider.GetObject().GetComponent<Rigidbody>();
    const bool drives =
        rigidbody && rigidbody->_participating && (!rigidbody->_collider || rigidbody->_collider.Get() == &collider);
    if (!drives) {
        DetachRigidbody(collider);
        return BodyKind::Static;
    }
    rigidbody->_collider = &collider;
    collider._rigidbody = rigidbody;
    if (rigidbody->_isKinematic) return BodyKind::Kinematic;
    if (collider.Shape() == ColliderShape::Mesh) {
        // Bullet's triangle meshes are concave, and only static or kinematic bodies may be concave.
        if (!collider._reportedConcaveBody)
            Log::Error("MeshCollider on '" + collider.GetObject().Path() +
                       "' cannot be simulated by a dynamic rigid body; it moves as a kinematic one.");
        collider._reportedConcaveBody = true;
        return BodyKind::Kinematic;
    }
    return BodyKind::Dynamic;
}

void PhysicsWorld::InsertBody(Collider& collider) {
    const BodyKind kind = ChooseKind(collider);
    btRigidBody& body = *collider._body;
    const Rigidbody* rigidbody = collider._rigidbody.Get();

    if (kind == BodyKind::Dynamic) {
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        collider._shape->calculateLocalInertia(rigidbody->_mass, inertia);
        body.setMassProps(rigidbody->_mass, inertia);
    } else {
        body.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
    }
    // After setMassProps, which sets the static flag itself for a zero mass.
    int flags =
        body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                     btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (kind == BodyKind::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (kind == BodyKind::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (collider._isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body.setCollisionFlags(flags);
    const bool gravity = kind == BodyKind::Dynamic && rigidbody->_useGravity;
    body.setFlags((body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY) | (gravity ? 0 : BT_DISABLE_WORLD_GRAVITY));

    if (kind != collider._kind) {
        // A new kind of body starts at rest where its transform is.
        body.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        body.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        body.clearForces();
    }
    collider._kind = kind;
    if (kind == BodyKind::Dynamic) ++_dynamicBodies;
    const btTransform transform = TransformMotionState::BodyTransform(collider);
    body.setWorldTransform(transform);
    body.setInterpolationWorldTransform(transform);
    body.setInterpolationLinearVelocity(body.getLinearVelocity());
    body.setInterpolationAngularVelocity(body.getAngularVelocity());
    body.updateInertiaTensor();

    const FilterGroup filter = FilterGroupOf(kind, collider._isTrigger);
    _world->addRigidBody(&body, filter.group, filter.mask);
    if (!gravity) body.setGravity(btVector3(0.0f, 0.0f, 0.0f));
    // Kinematic bodies stay awake so that Bullet reads their moves every step; dynamic bodies sleep
    // when they come to rest; static colliders are woken for one step whenever they move.
    collider._inSimulation = true;
    if (kind == BodyKind::Dynamic)
        body.forceActivationState(ACTIVE_TAG);
    else if (kind == BodyKind::Kinematic)
        body.forceActivationState(DISABLE_DEACTIVATION);
    else
        Settle(collider);
}

void PhysicsWorld::RemoveBody(Collider& collider) {
    if (!collider._inSimulation) return;
    WakeTouching(*collider._body);
    _world->removeRigidBody(collider._body.get());
    collider._inSimulation = false;
    if (collider._kind == BodyKind::Dynamic) --_dynamicBodies;
}

void PhysicsWorld::Settle(Collider& collider) {
    collider._body->forceActivationState(ACTIVE_TAG);
    if (collider._settling) return;
    collider._settling = true;
    _settling.push_back(&collider);
}

void PhysicsWorld::WakeTouching(const btCollisionObject& body) {
    // Bullet leaves a sleeping body hanging in the air when what held it up goes. Whatever touches the
    // body meets its broadphase box, which keeps the search local however many pairs the world has.
    if (_dynamicBodies == 0) return;
    const btBroadphaseProxy& proxy = *body.getBroadphaseHandle();
    SleeperWaker waker;
    _broadphase->aabbTest(proxy.m_aabbMin, proxy.m_aabbMax, waker);
}

}  // namespace engine::physics
