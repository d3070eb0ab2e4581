// The collision and trigger detectors: the records they append to their entity's data component, from
// real contacts of the physics world and from callbacks called directly where an order matters.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Code/VantrelCodeSubmodule/CollisionHandling/EnginePhysics/PhysicsCollisionDataComponent.hpp"
#include "Code/VantrelCodeSubmodule/CollisionHandling/EnginePhysics/PhysicsCollisionDetector.hpp"
#include "Code/VantrelCodeSubmodule/CollisionHandling/EnginePhysics/PhysicsTriggerDetector.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/ecs/World.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"

namespace {

using namespace Code::VantrelCodeSubmodule::CollisionHandling::EnginePhysics;
using engine::physics::BoxCollider;
using engine::physics::Collider;
using engine::physics::SphereCollider;

class DetectorTest : public ::testing::Test {
protected:
    // The body runs after the members are built, so the scene already exists, but the service is
    // registered before a test adds its first collider.
    DetectorTest() { manager.RegisterService(&physics); }

    /// An object at `position` on `layer` with a collider of type Shape.
    template <class Shape>
    Shape& Make(const std::string& name, const glm::vec3& position, int layer = 0) {
        // Layer and position are set before the collider is added, so the component joins an
        // object that is already in place.
        engine::SceneObject& object = scene.CreateObject(name);
        object.SetLayer(layer);
        object.GetTransform().SetPosition(position);
        return object.AddComponent<Shape>();
    }
    /// Adds a detector bound to a new entity of the world that holds the data component.
    template <class Detector>
    Detector& Bind(Collider& collider) {
        // Each call makes a new entity, so two bound colliders get different entity numbers. The
        // data component and both of its collections are in place before Init hands the entity to
        // the detector.
        Detector& detector = collider.GetObject().AddComponent<Detector>();
        const int entity = world.NewEntity();
        PhysicsCollisionDataComponent& data = world.GetPool<PhysicsCollisionDataComponent>().Add(entity);
        data.CollisionsEnter = std::make_shared<std::deque<CollisionEntry>>();
        data.CollisionsStay = std::make_shared<StayMap>();
        detector.Init(entity, world);
        return detector;
    }
    // Takes an entity that Bind has given a data component. The reference points into the pool,
    // while the collections sit behind shared pointers of their own.
    PhysicsCollisionDataComponent& Data(int entity) {
        return world.GetPool<PhysicsCollisionDataComponent>().Get(entity);
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) physics.Step(engine::Time::FixedDeltaTime);
    }

    // The physics world outlives the manager, as in the engine: colliders leave it before it goes.
    engine::physics::PhysicsWorld physics;
    engine::SceneManager manager;
    engine::Scene& scene = manager.CreateScene("Test");
    engine::ecs::World world;
};

// The spheres start at x = -2 and x = 2 and are pushed towards each other by impulses of 5 and -5.
// With gravity off, the pushes alone set them moving, so they meet along the x axis.
TEST_F(DetectorTest, TwoBoundBodiesThatCollideEachRecordOneContactFromTheirOwnSide) {
    auto& left = Make<SphereCollider>("Left", {-2, 0, 0}, 3);
    auto& right = Make<SphereCollider>("Right", {2, 0, 0}, 4);
    auto& leftDetector = Bind<PhysicsCollisionDetector>(left);
    auto& rightDetector = Bind<PhysicsCollisionDetector>(right);
    for (Collider* collider : {static_cast<Collider*>(&left), static_cast<Collider*>(&right)}) {
        auto& body = collider->GetObject().AddComponent<engine::physics::Rigidbody>();
        body.SetUseGravity(false);
        body.AddForce({collider == &left ? 5.0f : -5.0f, 0, 0}, engine::physics::ForceMode::Impulse);
    }
    Steps(100);

    const auto& leftRecords = *Data(leftDetector.Entity()).CollisionsEnter;
    const auto& rightRecords = *Data(rightDetector.Entity()).CollisionsEnter;
    // Exactly one record after 100 steps shows that a contact is recorded when it begins, not
    // again at each step.
    ASSERT_EQ(leftRecords.size(), 1u);
    ASSERT_EQ(rightRecords.size(), 1u);
    // The layer in a record is that of the other object: Left is on 3 and Right on 4, so Left's
    // record reads 4 and Right's reads 3.
    EXPECT_EQ(leftRecords[0].layer, 4);
    EXPECT_EQ(leftRecords[0].dto.SelfEntity, leftDetector.Entity());
    EXPECT_EQ(leftRecords[0].dto.OtherEntity, rightDetector.Entity());
    EXPECT_EQ(leftRecords[0].dto.SelfCollider.Get(), &left);
    EXPECT_EQ(leftRecords[0].dto.OtherCollider.Get(), &right);
    EXPECT_EQ(rightRecords[0].layer, 3);
    EXPECT_EQ(rightRecords[0].dto.SelfEntity, rightDetector.Entity());
    EXPECT_EQ(rightRecords[0].dto.OtherEntity, leftDetector.Entity());
    EXPECT_EQ(rightRecords[0].dto.OtherCollider.Get(), &left);
    // A collision detector fills the enter queue without adding to the stay map.
    EXPECT_TRUE(Data(leftDetector.Entity()).CollisionsStay->empty());
}

TEST_F(DetectorTest, ALastingTriggerOverlapRecordsOneStartAndOneStayEntryUntilItEnds) {
    auto& zone = Make<BoxCollider>("Zone", {0, 0, 0});
    // Making the zone a trigger turns the contact into an overlap, so no rigidbody is added and
    // the visitor is moved by setting its position.
    zone.SetIsTrigger(true);
    auto& visitor = Make<SphereCollider>("Visitor", {5, 0, 0}, 6);
    auto& zoneDetector = Bind<PhysicsTriggerDetector>(zone);
    auto& visitorDetector = Bind<PhysicsTriggerDetector>(visitor);
    // Copied now because the detector is bound to another entity number later in the test.
    const int visitorEntity = visitorDetector.Entity();
    // Taken after both Bind calls, so nothing is added to the pool while this reference is in use.
    PhysicsCollisionDataComponent& data = Data(zoneDetector.Entity());

    visitor.GetTransform().SetPosition({0.5f, 0, 0});
    // Two steps cover both the start of the overlap and its first stay, which is why both
    // collections are checked right after them.
    Steps(2);
    ASSERT_EQ(data.CollisionsEnter->size(), 1u);
    EXPECT_EQ(data.CollisionsEnter->front().layer, 6);
    EXPECT_EQ(data.CollisionsEnter->front().dto.OtherEntity, visitorEntity);
    ASSERT_EQ(data.CollisionsStay->size(), 1u);
    // The stay map is keyed by the visitor's object, not by its entity or collider.
    ASSERT_EQ(data.CollisionsStay->count(StayKeyOf(visitor.GetObject())), 1u);

    // Later stays keep the entry made at the first one, even when it would read differently now.
    visitorDetector.Init(visitorEntity + 100, world);
    Steps(5);
    ASSERT_EQ(data.CollisionsStay->size(), 1u);
    // If each stay rewrote the entry, OtherEntity would now read visitorEntity + 100.
    EXPECT_EQ(data.CollisionsStay->at(StayKeyOf(visitor.GetObject())).OtherEntity, visitorEntity);
    EXPECT_EQ(data.CollisionsEnter->size(), 1u);

    visitor.GetTransform().SetPosition({5, 0, 0});
    Steps(2);
    // The end of the overlap removes the stay entry, while the start record remains in the queue
    // because it describes an event, not a state.
    EXPECT_TRUE(data.CollisionsStay->empty());
    EXPECT_EQ(data.CollisionsEnter->size(), 1u);
}

// The callbacks are called directly and no physics step runs, which gives an enter followed at
// once by an exit with no stay between them.
TEST_F(DetectorTest, AnOverlapThatEndsBeforeAnyStayLeavesOnlyItsStart) {
    auto& zone = Make<BoxCollider>("Zone", {0, 0, 0});
    auto& visitor = Make<SphereCollider>("Visitor", {0, 0, 0});
    auto& zoneDetector = Bind<PhysicsTriggerDetector>(zone);
    Bind<PhysicsTriggerDetector>(visitor);
    zoneDetector.OnTriggerEnter(visitor);
    zoneDetector.OnTriggerExit(visitor);
    EXPECT_EQ(Data(zoneDetector.Entity()).CollisionsEnter->size(), 1u);
    EXPECT_TRUE(Data(zoneDetector.Entity()).CollisionsStay->empty());
}

// The exit names an object that has no entry in the map. The entry of the first visitor must
// survive, so removal has to go by key and accept a key that is absent.
TEST_F(DetectorTest, TheEndOfAnOverlapWithoutAnEntryChangesNothing) {
    auto& zone = Make<BoxCollider>("Zone", {0, 0, 0});
    auto& first = Make<SphereCollider>("First", {0, 0, 0});
    auto& second = Make<SphereCollider>("Second", {0, 0, 0});
    auto& zoneDetector = Bind<PhysicsTriggerDetector>(zone);
    Bind<PhysicsTriggerDetector>(first);
    Bind<PhysicsTriggerDetector>(second);
    zoneDetector.OnTriggerStay(first);
    zoneDetector.OnTriggerExit(second);
    EXPECT_EQ(Data(zoneDetector.Entity()).CollisionsStay->size(), 1u);
    EXPECT_EQ(Data(zoneDetector.Entity()).CollisionsStay->count(StayKeyOf(first.GetObject())), 1u);
}

// Both colliders belong to one object and so give the same key. The first stay, through nose,
// makes the entry, and the one through tail leaves it alone.
TEST_F(DetectorTest, TwoCollidersOfOneObjectShareItsStayEntry) {
    auto& zone = Make<BoxCollider>("Zone", {0, 0, 0});
    auto& nose = Make<SphereCollider>("Twin", {0, 0, 0});
    auto& tail = nose.GetObject().AddComponent<BoxCollider>();
    auto& zoneDetector = Bind<PhysicsTriggerDetector>(zone);
    // The visitor's entity gets no data component here: the zone's detector writes to its own
    // entity's data and needs just the number of the other.
    nose.GetObject().AddComponent<PhysicsTriggerDetector>().Init(world.NewEntity(), world);
    auto& stays = *Data(zoneDetector.Entity()).CollisionsStay;

    zoneDetector.OnTriggerStay(nose);
    zoneDetector.OnTriggerStay(tail);
    ASSERT_EQ(stays.size(), 1u);
    EXPECT_EQ(stays.at(StayKeyOf(nose.GetObject())).OtherCollider.Get(), &nose);

    // An exit through either collider drops the shared entry, although nose made it and has not
    // left. The next stay through nose then makes a new one.
    zoneDetector.OnTriggerExit(tail);
    EXPECT_TRUE(stays.empty());
    zoneDetector.OnTriggerStay(nose);
    ASSERT_EQ(stays.size(), 1u);
    EXPECT_EQ(stays.at(StayKeyOf(nose.GetObject())).OtherCollider.Get(), &nose);
}

// An object destroyed inside a trigger leaves its entry behind (no end is reported for it); a new object
// made in its place, even at the same address, is a new visitor with an entry of its own.
TEST_F(DetectorTest, ANewObjectInPlaceOfADestroyedVisitorGetsItsOwnStayEntry) {
    auto& zone = Make<BoxCollider>("Zone", {0, 0, 0});
    auto& zoneDetector = Bind<PhysicsTriggerDetector>(zone);
    // Refers to the map itself, not to the pool's component, so the Bind calls that follow can add
    // to the pool while this reference is held.
    auto& stays = *Data(zoneDetector.Entity()).CollisionsStay;
    auto& gone = Make<SphereCollider>("Visitor", {0, 0, 0});
    // The entity number is read before the object is destroyed, since the detector goes away with
    // it.
    const int goneEntity = Bind<PhysicsTriggerDetector>(gone).Entity();
    zoneDetector.OnTriggerStay(gone);
    // Kept for comparison alone; the pointer is not dereferenced after the object is gone.
    const engine::SceneObject* goneAddress = &gone.GetObject();
    manager.DestroyImmediate(gone.GetObject());

    auto& next = Make<SphereCollider>("Visitor", {0, 0, 0});
    const int nextEntity = Bind<PhysicsTriggerDetector>(next).Entity();
    // Whether memory is reused depends on the allocator, so a failure message says which of the
    // two cases was run.
    SCOPED_TRACE(&next.GetObject() == goneAddress ? "at the destroyed visitor's address" : "at a new address");
    zoneDetector.OnTriggerStay(next);
    // Two entries mean that the key tells the new object from the old one; a key made from the
    // address alone would merge them whenever the address is reused.
    ASSERT_EQ(stays.size(), 2u);
    EXPECT_EQ(stays.at(StayKeyOf(next.GetObject())).OtherEntity, nextEntity);
    EXPECT_NE(nextEntity, goneEntity);
}

// Contacts the game never lets arise record nothing and break nothing.
enum class Fault { OtherHasNoDetector, OtherHasTheOtherKind, Unbound, EntityWithoutData, DataWithoutCollections };

// Runs each contact test once per Fault. Prepare builds a pair with exactly that one thing missing
// or wrong, the test calls the callbacks directly, and Recorded then looks for traces in the data
// of the first object.
class UnrecordedContact : public DetectorTest, public ::testing::WithParamInterface<Fault> {
protected:
    // Holds what a test needs after Prepare: the two colliders and the entity made for the first
    // one, which exists even if its detector was not bound to it.
    struct Pair {
        Collider* self;
        Collider* other;
        int selfEntity;
    };
    /// Two overlapping objects, the first one's detector of kind Detector set up as the fault says.
    template <class Detector, class OtherKind>
    Pair Prepare(Detector*& detector) {
        // The first two faults concern the other object and the remaining three the first one. In
        // those three the other object gets a complete, bound detector, so the fault on the first
        // side is the sole reason for recording nothing.
        auto& self = Make<BoxCollider>("Self", {0, 0, 0});
        auto& other = Make<SphereCollider>("Other", {0.5f, 0, 0});
        const Fault fault = GetParam();
        if (fault == Fault::OtherHasTheOtherKind)
            other.GetObject().AddComponent<OtherKind>().Init(world.NewEntity(), world);
        if (fault != Fault::OtherHasNoDetector && fault != Fault::OtherHasTheOtherKind) Bind<Detector>(other);
        detector = &self.GetObject().AddComponent<Detector>();
        // Made for each fault, Unbound included, so that Recorded has a number to ask about.
        const int entity = world.NewEntity();
        // EntityWithoutData binds to an entity that has no component, while DataWithoutCollections
        // adds the component but leaves both collection pointers as they were constructed.
        if (fault != Fault::EntityWithoutData && fault != Fault::Unbound) {
            auto& data = world.GetPool<PhysicsCollisionDataComponent>().Add(entity);
            if (fault != Fault::DataWithoutCollections) {
                data.CollisionsEnter = std::make_shared<std::deque<CollisionEntry>>();
                data.CollisionsStay = std::make_shared<StayMap>();
            }
        }
        if (fault != Fault::Unbound) detector->Init(entity, world);
        return {&self, &other, entity};
    }
    // Has is asked before Get because two of the faults leave the entity without a component. The
    // pointers are tested before use because DataWithoutCollections sets neither, and in all these
    // cases the answer is false.
    bool Recorded(int entity) {
        auto& pool = world.GetPool<PhysicsCollisionDataComponent>();
        if (!pool.Has(entity)) return false;
        const auto& data = pool.Get(entity);
        return (data.CollisionsEnter && !data.CollisionsEnter->empty()) ||
               (data.CollisionsStay && !data.CollisionsStay->empty());
    }
};

// Enter, stay and exit run in their natural order on one detector, so the exit also meets a map in
// which the stay left nothing.
TEST_P(UnrecordedContact, AtATriggerDetector) {
    PhysicsTriggerDetector* detector = nullptr;
    const Pair pair = Prepare<PhysicsTriggerDetector, PhysicsCollisionDetector>(detector);
    EXPECT_NO_THROW(detector->OnTriggerEnter(*pair.other));
    EXPECT_NO_THROW(detector->OnTriggerStay(*pair.other));
    EXPECT_NO_THROW(detector->OnTriggerExit(*pair.other));
    EXPECT_FALSE(Recorded(pair.selfEntity));
}

TEST_P(UnrecordedContact, AtACollisionDetector) {
    PhysicsCollisionDetector* detector = nullptr;
    const Pair pair = Prepare<PhysicsCollisionDetector, PhysicsTriggerDetector>(detector);
    // Built by hand with the collider and object set and the other fields left at their defaults,
    // since no physics step produces it.
    engine::physics::Collision collision;
    collision.collider = pair.other;
    collision.object = &pair.other->GetObject();
    EXPECT_NO_THROW(detector->OnCollisionEnter(collision));
    EXPECT_FALSE(Recorded(pair.selfEntity));
}

// Five faults for each of the two tests above give ten test runs.
INSTANTIATE_TEST_SUITE_P(Faults, UnrecordedContact,
                         ::testing::Values(Fault::OtherHasNoDetector, Fault::OtherHasTheOtherKind, Fault::Unbound,
                                           Fault::EntityWithoutData, Fault::DataWithoutCollections));

}  // namespace
