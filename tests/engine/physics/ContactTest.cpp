/*
 * Moves colliders and bodies through a stepped physics world and checks which collision and
 * trigger callbacks reach each side. Tests pair a collider with a CallbackLog, change the scene,
 * call Steps, then compare the recorded strings, such as "TriggerEnter:Mover". Take hands over the
 * recorded events and empties the log, so a test drains it before the phase it wants to see alone.
 * Most expectations compare the whole list, so a repeated or unexpected event fails as surely as a
 * missing one. The later tests cover callbacks that throw or destroy, and listeners on static
 * triggers.
 */
#include <stdexcept>

#include "tests/engine/physics/PhysicsFixture.hpp"

namespace engine::physics::test {
namespace {

using Events = std::vector<std::string>;

class ContactTest : public PhysicsTest {
protected:
    // Both pointers refer to components that live on the new object, so they are good only while
    // that object exists.
    template <class T>
    std::pair<T*, CallbackLog*> MakeLogged(const std::string& name, const glm::vec3& position) {
        T& collider = Make<T>(name, position);
        // GetObject() depends on T here, so the template keyword is needed for
        // AddComponent<CallbackLog> to parse as a template call.
        return {&collider, &collider.GetObject().template AddComponent<CallbackLog>()};
    }
};

TEST_F(ContactTest, TwoDynamicBodiesCollidingReportOneEnterOnEachSide) {
    auto [a, logA] = MakeLogged<SphereCollider>("A", {-2, 0, 0});
    auto [b, logB] = MakeLogged<SphereCollider>("B", {2, 0, 0});
    // The casts give the braced list one element type; a and b are pointers to SphereCollider.
    for (Collider* collider : {static_cast<Collider*>(a), static_cast<Collider*>(b)}) {
        auto& body = collider->GetObject().AddComponent<Rigidbody>();
        body.SetUseGravity(false);
        // At mass 1 the impulse gives 5 units/s each way. The centres are 4 apart and the radii
        // 0.5 each, so a gap of 3 closes at 10 units/s in 0.3 s.
        body.AddForce({collider == a ? 5.0f : -5.0f, 0, 0}, ForceMode::Impulse);
    }
    // They meet after 0.3 s and stay together (no restitution) for the rest of the two seconds.
    Steps(100);
    EXPECT_EQ(logA->events, Events{"CollisionEnter:B"});
    EXPECT_EQ(logB->events, Events{"CollisionEnter:A"});
    // ASSERT stops the test here, as the lines below index the first entry.
    ASSERT_EQ(logA->collisions.size(), 1u);
    ASSERT_EQ(logB->collisions.size(), 1u);
    EXPECT_EQ(logA->collisions[0].collider, b);
    EXPECT_EQ(logA->collisions[0].object, &b->GetObject());
    EXPECT_EQ(logB->collisions[0].collider, a);
    // Each normal points from the other body towards the one told.
    ExpectNear(logA->collisions[0].normal, {-1, 0, 0}, 1e-3f);
    ExpectNear(logB->collisions[0].normal, {1, 0, 0}, 1e-3f);
}

TEST_F(ContactTest, ABodyLandingOnTheGroundReportsOnceWhileItRests) {
    auto [ground, groundLog] = MakeLogged<BoxCollider>("Ground", {0, 0, 0});
    ground->SetSize({20, 1, 20});
    auto [crate, crateLog] = MakeLogged<BoxCollider>("Crate", {0, 3, 0});
    crate->GetObject().AddComponent<Rigidbody>();
    // The crate's lower face starts at y = 2.5 and the ground's top is at 0.5, so it falls 2 units
    // and spends the rest of the run lying there.
    Steps(200);
    EXPECT_EQ(groundLog->events, Events{"CollisionEnter:Crate"});
    EXPECT_EQ(crateLog->events, Events{"CollisionEnter:Ground"});
    ASSERT_EQ(crateLog->collisions.size(), 1u);
    ExpectNear(crateLog->collisions[0].normal, {0, 1, 0}, 1e-3f);
    // The contact lies on the ground's top face.
    EXPECT_NEAR(crateLog->collisions[0].point.y, 0.5f, 0.02f);
}

// None means no Rigidbody at all, which leaves the mover a static collider that only the test
// moves.
enum class MoverBody { None, Kinematic, Dynamic };

class TriggerTest : public ContactTest, public ::testing::WithParamInterface<MoverBody> {
protected:
    void SetUp() override {
        // std::tie assigns the pair straight to the fixture's members, which the test bodies then
        // share.
        std::tie(trigger, triggerLog) = MakeLogged<BoxCollider>("Trigger", {0, 0, 0});
        trigger->SetIsTrigger(true);
        std::tie(mover, moverLog) = MakeLogged<SphereCollider>("Mover", {5, 0, 0});
        if (GetParam() != MoverBody::None) {
            auto& body = mover->GetObject().AddComponent<Rigidbody>();
            body.SetIsKinematic(GetParam() == MoverBody::Kinematic);
            // Without this the dynamic mover would fall away from the trigger between steps.
            body.SetUseGravity(false);
        }
    }
    // The trigger spans x from -0.5 to 0.5. At 0.5 the ball of radius 0.5 spans 0 to 1 and
    // overlaps it; at 5 it is well clear.
    void MoveIn() { mover->GetTransform().SetPosition({0.5f, 0, 0}); }
    void MoveOut() { mover->GetTransform().SetPosition({5, 0, 0}); }

    BoxCollider* trigger = nullptr;
    CallbackLog* triggerLog = nullptr;
    SphereCollider* mover = nullptr;
    CallbackLog* moverLog = nullptr;
};

TEST_P(TriggerTest, EnterThenStayEveryStepThenExit) {
    Steps(2);
    EXPECT_TRUE(triggerLog->Take().empty());

    MoveIn();
    Steps(1);
    // The step that finds the overlap reports the enter alone; the first stay belongs to the next
    // step.
    EXPECT_EQ(triggerLog->Take(), Events{"TriggerEnter:Mover"});
    EXPECT_EQ(moverLog->Take(), Events{"TriggerEnter:Trigger"});

    Steps(3);
    EXPECT_EQ(triggerLog->Take(), Events(3, "TriggerStay:Mover"));
    EXPECT_EQ(moverLog->Take(), Events(3, "TriggerStay:Trigger"));

    MoveOut();
    Steps(1);
    // The step that finds the two apart reports only the exit, with no last stay before it.
    EXPECT_EQ(triggerLog->Take(), Events{"TriggerExit:Mover"});
    EXPECT_EQ(moverLog->Take(), Events{"TriggerExit:Trigger"});
    Steps(2);
    EXPECT_TRUE(triggerLog->Take().empty());
    EXPECT_TRUE(moverLog->Take().empty());
}

TEST_P(TriggerTest, DeactivatingOneSideEndsTheOverlapAtOnce) {
    MoveIn();
    Steps(1);
    triggerLog->Take();
    moverLog->Take();

    // No step runs between this call and the checks, so the exits must come from the deactivation
    // itself. The mover's log hears its exit too, though its own object has just gone inactive.
    mover->GetObject().SetActive(false);
    EXPECT_EQ(triggerLog->Take(), Events{"TriggerExit:Mover"});
    EXPECT_EQ(moverLog->Take(), Events{"TriggerExit:Trigger"});
    Steps(2);
    EXPECT_TRUE(triggerLog->Take().empty());

    // The mover never left the trigger's space, yet coming back starts a new overlap: an enter,
    // not a stay.
    mover->GetObject().SetActive(true);
    Steps(1);
    EXPECT_EQ(triggerLog->Take(), Events{"TriggerEnter:Mover"});
}

TEST_P(TriggerTest, DisablingOrDestroyingTheTriggerEndsTheOverlap) {
    MoveIn();
    Steps(1);
    moverLog->Take();

    // Only the component is disabled here; the object stays active. The exit again arrives without
    // a step.
    trigger->SetEnabled(false);
    EXPECT_EQ(moverLog->Take(), Events{"TriggerExit:Trigger"});
    trigger->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(moverLog->Take(), Events{"TriggerEnter:Trigger"});

    // The trigger's log goes with its object, so from here on only the mover's log may be read.
    manager.Destroy(trigger->GetObject());
    manager.EndOfFrame();
    EXPECT_EQ(moverLog->Take(), Events{"TriggerExit:Trigger"});
    Steps(2);
    EXPECT_TRUE(moverLog->Take().empty());
}

// Overlaps are reported whatever body the mover has, none included.
INSTANTIATE_TEST_SUITE_P(Bodies, TriggerTest,
                         ::testing::Values(MoverBody::None, MoverBody::Kinematic, MoverBody::Dynamic),
                         [](const ::testing::TestParamInfo<MoverBody>& info) {
                             switch (info.param) {
                                 case MoverBody::None:
                                     return std::string("NoBody");
                                 case MoverBody::Kinematic:
                                     return std::string("Kinematic");
                                 case MoverBody::Dynamic:
                                     return std::string("Dynamic");
                             }
                             // The switch returns for each enumerator; this line gives the lambda
                             // a return value on the remaining path.
                             return std::string();
                         });

TEST_F(ContactTest, SolidsThatNothingSimulatesReportNothing) {
    auto [ground, groundLog] = MakeLogged<BoxCollider>("Ground", {0, 0, 0});
    auto [wall, wallLog] = MakeLogged<BoxCollider>("Wall", {0.5f, 0, 0});
    auto [tank, tankLog] = MakeLogged<BoxCollider>("Tank", {0, 0.5f, 0});
    // The three boxes overlap one another: the wall is shifted by 0.5 along x and the tank by 0.5
    // along y. A kinematic body is moved by code, not by the simulation, so its pairs stay silent
    // like the static ones.
    tank->GetObject().AddComponent<Rigidbody>().SetIsKinematic(true);
    Steps(3);
    EXPECT_TRUE(groundLog->events.empty());
    EXPECT_TRUE(wallLog->events.empty());
    EXPECT_TRUE(tankLog->events.empty());
}

TEST_F(ContactTest, CollidersOfOneObjectNeverMeet) {
    auto [box, log] = MakeLogged<BoxCollider>("Crate", {0, 0, 0});
    box->GetObject().AddComponent<SphereCollider>();
    box->GetObject().AddComponent<Rigidbody>().SetUseGravity(false);
    Steps(10);
    EXPECT_TRUE(log->events.empty());
    // The ball sits inside the box on the same body. Any push between them would shift it, so the
    // position is compared exactly.
    EXPECT_EQ(box->GetTransform().Position(), glm::vec3(0.0f));
}

// Bullet keeps contact points a little apart between large shapes; they are no touch yet.
TEST_F(ContactTest, LargeShapesAHairApartDoNotTouch) {
    auto [zone, zoneLog] = MakeLogged<BoxCollider>("Zone", {0, 0, 0});
    zone->SetSize({10, 10, 10});
    zone->SetIsTrigger(true);
    // The ball reaches down to x = 8.03 - 3 = 5.03 and the zone ends at 5, which leaves a gap of
    // 0.03.
    auto [ball, ballLog] = MakeLogged<SphereCollider>("Ball", {8.03f, 0, 0});
    ball->SetRadius(3.0f);
    Steps(2);
    EXPECT_TRUE(zoneLog->events.empty());
    EXPECT_TRUE(ballLog->events.empty());

    // Now the ball reaches 7.99 - 3 = 4.99, an overlap of 0.01, and that is enough for an enter.
    ball->GetTransform().SetPosition({7.99f, 0, 0});
    Steps(1);
    EXPECT_EQ(zoneLog->events, Events{"TriggerEnter:Ball"});
}

class Thrower final : public Component {
public:
    void OnTriggerEnter(Collider&) override { throw std::runtime_error("boom"); }

private:
    // The constructor is private, so components of this type are made by SceneObject, through
    // AddComponent.
    friend class engine::SceneObject;
    Thrower() = default;
};

TEST_F(ContactTest, ACallbackThatThrowsIsLoggedAndTheOthersStillRun) {
    auto& trigger = Make<BoxCollider>("Trigger");
    trigger.SetIsTrigger(true);
    // Added ahead of the log, so an exception that cut the round of callbacks short would show as
    // a missing entry there.
    trigger.GetObject().AddComponent<Thrower>();
    auto& log = trigger.GetObject().AddComponent<CallbackLog>();
    auto [sphere, sphereLog] = MakeLogged<SphereCollider>("Ball", {0, 0, 0});

    LogCapture errors;
    Steps(1);
    EXPECT_EQ(errors.CountErrors(), 1);
    EXPECT_TRUE(errors.Contains("Thrower.OnTriggerEnter"));
    EXPECT_TRUE(errors.Contains("boom"));
    EXPECT_EQ(log.events, Events{"TriggerEnter:Ball"});
    EXPECT_EQ(sphereLog->events, Events{"TriggerEnter:Trigger"});
}

class Destroyer final : public Component {
public:
    // DestroyImmediate does not wait for the end of the frame, so the other collider is gone while
    // its enter is still being handed out.
    void OnTriggerEnter(Collider& other) override { GetObject().Manager().DestroyImmediate(other.GetObject()); }

private:
    friend class engine::SceneObject;
    Destroyer() = default;
};

TEST_F(ContactTest, ACallbackMayDestroyTheOtherSideOutright) {
    auto& trigger = Make<BoxCollider>("Trigger");
    trigger.SetIsTrigger(true);
    trigger.GetObject().AddComponent<Destroyer>();
    auto& log = trigger.GetObject().AddComponent<CallbackLog>();
    // This log is not kept, because it is destroyed together with the ball.
    Make<SphereCollider>("Ball", {0, 0, 0}).GetObject().AddComponent<CallbackLog>();

    Steps(1);
    // The ball left the world inside the Destroyer's enter callback, which ended the pair there and
    // then (an exit to everyone); the enter is not handed on about a collider that no longer exists.
    EXPECT_EQ(log.Take(), Events{"TriggerExit:Ball"});
    Steps(2);
    EXPECT_TRUE(log.Take().empty());
    EXPECT_EQ(Overlap({0, 0, 0}, 0.1f), std::vector<std::string>{"Trigger"});
}

// Pairs of two colliders that nothing simulates are kept out of the broadphase while neither object
// has a component with physics callbacks; a component that listens, on either side and whenever it
// arrives, still hears its trigger against a static collider.
struct ListenerCase {
    const char* name;
    bool onTrigger;  // else on the static collider's object
    // When true, the log is added only once the two colliders already overlap.
    bool afterOverlapBegan;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const ListenerCase& c, std::ostream* out) {
    *out << c.name;
}

class ListeningStaticTriggerTest : public ContactTest, public ::testing::WithParamInterface<ListenerCase> {};

TEST_P(ListeningStaticTriggerTest, HearsTheFieldItLiesOn) {
    const ListenerCase& c = GetParam();
    BoxCollider& field = Make<BoxCollider>("Field", {0, 0, 0});
    field.SetSize({40, 1, 40});
    BoxCollider& tank = Make<BoxCollider>("Tank", {0, 5, 0});
    tank.SetIsTrigger(true);
    SceneObject& listener = c.onTrigger ? tank.GetObject() : field.GetObject();
    const std::string other = c.onTrigger ? "Field" : "Tank";

    CallbackLog* log = c.afterOverlapBegan ? nullptr : &listener.AddComponent<CallbackLog>();
    // The static trigger is moved onto the field, as a driving tank is.
    tank.GetTransform().SetPosition({3, 0.5f, 0});
    // The tank now spans y from 0 to 1 and the field's top is at 0.5, so they overlap during both
    // steps.
    Steps(2);
    if (!log) {
        // The earlier steps went unheard, yet the late listener is told of an enter first, not a
        // stay.
        log = &listener.AddComponent<CallbackLog>();
        Steps(1);
        EXPECT_EQ(log->Take(), Events{"TriggerEnter:" + other});
    } else {
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(log->Take(), (Events{"TriggerEnter:" + other, "TriggerStay:" + other}));
    }
    Steps(2);
    EXPECT_EQ(log->Take(), Events(2, "TriggerStay:" + other));

    tank.GetTransform().SetPosition({3, 5, 0});
    Steps(1);
    EXPECT_EQ(log->Take(), Events{"TriggerExit:" + other});
}

INSTANTIATE_TEST_SUITE_P(Listeners, ListeningStaticTriggerTest,
                         ::testing::Values(ListenerCase{"OnTheTrigger", true, false},
                                           ListenerCase{"OnTheField", false, false},
                                           ListenerCase{"OnTheTriggerAddedLater", true, true},
                                           ListenerCase{"OnTheFieldAddedLater", false, true}),
                         [](const ::testing::TestParamInfo<ListenerCase>& info) {
                             return std::string(info.param.name);
                         });

// The physics world knows listeners by their type: any of the four callbacks overridden counts.
class HearsExits final : public Component {
    // One override is enough to count, even a private one with an empty body.
    void OnTriggerExit(Collider&) override {}
    friend class engine::SceneObject;
};

// The question is asked of types alone, so no fixture or world is needed.
TEST(ContactHooks, ATypeListensWhenItOverridesAnyCallback) {
    EXPECT_TRUE(HasContactHooks<CallbackLog>());
    EXPECT_TRUE(HasContactHooks<HearsExits>());
    EXPECT_FALSE(HasContactHooks<BoxCollider>());
    EXPECT_FALSE(HasContactHooks<Rigidbody>());
}

}  // namespace
}  // namespace engine::physics::test
