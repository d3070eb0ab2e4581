#include "tests/engine/physics/PhysicsFixture.hpp"

namespace engine::physics::test {
namespace {

class RigidbodyTest : public PhysicsTest {
protected:
    /// A unit box with a rigid body on an object at `position`.
    Rigidbody& MakeBody(const std::string& name, const glm::vec3& position, bool kinematic = false) {
        auto& box = Make<BoxCollider>(name, position);
        auto& body = box.GetObject().AddComponent<Rigidbody>();
        body.SetIsKinematic(kinematic);
        return body;
    }
};

TEST_F(RigidbodyTest, KinematicBodyStaysPutUnderGravityAndFollowsItsTransform) {
    Rigidbody& body = MakeBody("Tank", {0, 5, 0}, true);
    Steps(50);
    EXPECT_EQ(body.GetTransform().Position(), glm::vec3(0, 5, 0));
    EXPECT_EQ(body.Velocity(), glm::vec3(0.0f));

    // Moved twice between two steps, with a query (and so a sync) in between.
    body.GetTransform().SetPosition({1, 5, 0});
    EXPECT_EQ(Overlap({1, 5, 0}, 0.1f), std::vector<std::string>{"Tank"});
    body.GetTransform().SetPosition({2, 5, 0});
    Steps(1);
    EXPECT_EQ(body.GetTransform().Position(), glm::vec3(2, 5, 0));
    // Bullet turns the whole move since the last step into the body's velocity.
    ExpectNear(body.Velocity(), {2 / Time::FixedDeltaTime, 0, 0}, 1e-2f);
}

TEST_F(RigidbodyTest, DynamicBodyFallsAndItsTransformFollows) {
    Rigidbody& body = MakeBody("Wreck", {3, 10, -2});
    Steps(50);
    // One second of semi-implicit Euler: v = g t, y = y0 + g dt^2 n (n + 1) / 2.
    const float dt = Time::FixedDeltaTime;
    const float expectedY = 10.0f + PhysicsWorld::Gravity.y * dt * dt * 50 * 51 / 2;
    ExpectNear(body.GetTransform().Position(), {3, expectedY, -2}, 1e-3f);
    ExpectNear(body.Velocity(), PhysicsWorld::Gravity, 1e-3f);
    // The broadphase knows the new place at once, down to the leading face.
    EXPECT_EQ(Overlap({3, expectedY - 0.49f, -2}, 0.0f), std::vector<std::string>{"Wreck"});
    EXPECT_TRUE(Overlap({3, 10, -2}, 0.1f).empty());
}

TEST_F(RigidbodyTest, WithoutGravityABodyFloats) {
    Rigidbody& body = MakeBody("Balloon", {0, 1, 0});
    body.SetUseGravity(false);
    Steps(25);
    EXPECT_EQ(body.GetTransform().Position(), glm::vec3(0, 1, 0));
    body.SetUseGravity(true);
    Steps(1);
    EXPECT_LT(body.GetTransform().Position().y, 1.0f);
}

TEST_F(RigidbodyTest, BodyTakesItsColliderWhicheverIsAddedFirst) {
    SceneObject& bodyFirst = MakeObject("BodyFirst", {0, 10, 0});
    bodyFirst.AddComponent<Rigidbody>();
    bodyFirst.AddComponent<SphereCollider>();
    Rigidbody& colliderFirst = MakeBody("ColliderFirst", {5, 10, 0});
    Steps(10);
    EXPECT_LT(bodyFirst.GetTransform().Position().y, 9.9f);
    EXPECT_LT(colliderFirst.GetTransform().Position().y, 9.9f);
}

TEST_F(RigidbodyTest, DisablingTheBodyLeavesAStaticCollider) {
    Rigidbody& body = MakeBody("Crate", {0, 10, 0});
    Steps(10);
    body.SetEnabled(false);
    const glm::vec3 stopped = body.GetTransform().Position();
    Steps(10);
    EXPECT_EQ(body.GetTransform().Position(), stopped);
    EXPECT_EQ(body.Velocity(), glm::vec3(0.0f));
    EXPECT_EQ(Overlap(stopped, 0.1f), std::vector<std::string>{"Crate"});
}

TEST_F(RigidbodyTest, DynamicBodyComesToRestOnStaticGround) {
    auto& ground = Make<BoxCollider>("Ground");
    ground.SetSize({20, 1, 20});
    Rigidbody& body = MakeBody("Crate", {0, 3, 0});
    Steps(150);
    EXPECT_NEAR(body.GetTransform().Position().y, 1.0f, 0.02f);
    EXPECT_NEAR(body.Velocity().y, 0.0f, 0.05f);
}

TEST_F(RigidbodyTest, ASleepingBodyWakesWhenItsSupportMovesOrGoes) {
    auto& ground = Make<BoxCollider>("Ground");
    ground.SetSize({20, 1, 20});
    Rigidbody& body = MakeBody("Crate", {0, 1, 0});
    Steps(250);  // five seconds: long enough to fall asleep
    ASSERT_NEAR(body.GetTransform().Position().y, 1.0f, 0.02f);

    ground.GetTransform().SetPosition({0, -1, 0});
    Steps(50);
    EXPECT_NEAR(body.GetTransform().Position().y, 0.0f, 0.02f);

    Steps(250);
    ground.SetEnabled(false);
    Steps(10);
    EXPECT_LT(body.GetTransform().Position().y, -0.1f);
}

struct ForceCase {
    const char* name;
    ForceMode mode;
    int steps;
    glm::vec3 velocity;
};

class ForceTest : public RigidbodyTest, public ::testing::WithParamInterface<ForceCase> {};

// A force of (0, 10, 4) N on 2 kg without gravity.
TEST_P(ForceTest, ChangesVelocityByMode) {
    const ForceCase& c = GetParam();
    Rigidbody& body = MakeBody("Shell", {0, 0, 0});
    body.SetUseGravity(false);
    body.SetMass(2.0f);
    body.AddForce({0, 10, 4}, c.mode);
    Steps(c.steps);
    ExpectNear(body.Velocity(), c.velocity, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceTest,
                         ::testing::Values(ForceCase{"ImpulseActsAtOnce", ForceMode::Impulse, 0, {0, 5, 2}},
                                           ForceCase{"ForceActsOverOneStep", ForceMode::Force, 1, {0, 0.1f, 0.04f}},
                                           ForceCase{
                                               "ForceIsSpentAfterOneStep", ForceMode::Force, 3, {0, 0.1f, 0.04f}}),
                         [](const ::testing::TestParamInfo<ForceCase>& info) { return std::string(info.param.name); });

struct TorqueCase {
    const char* name;
    glm::vec3 euler;
    glm::vec3 angularVelocity;
};

class RelativeTorqueTest : public RigidbodyTest, public ::testing::WithParamInterface<TorqueCase> {};

// A 1 x 2 x 4 box of 1 kg resists turns about its own x and z differently (inertia 20/12 and 5/12),
// so the answer shows that the torque was taken in the body's axes: an impulse of (1, 0, 1) there
// spins it at 0.6 about its own x and 2.4 about its own z, wherever those point in the world.
TEST_P(RelativeTorqueTest, TorqueIsTakenInTheBodysOwnAxes) {
    const TorqueCase& c = GetParam();
    auto& box = Make<BoxCollider>("Box");
    box.SetSize({1, 2, 4});
    auto& body = box.GetObject().AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    // Turned by game code in the same frame: the torque must see the new orientation.
    box.GetTransform().SetRotation(EulerToQuat(c.euler));
    body.AddRelativeTorque({1, 0, 1}, ForceMode::Impulse);
    ExpectNear(body.AngularVelocity(), c.angularVelocity, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Orientations, RelativeTorqueTest,
                         ::testing::Values(TorqueCase{"Unrotated", {0, 0, 0}, {0.6f, 0, 2.4f}},
                                           // Own x along world y.
                                           TorqueCase{"QuarterTurnAboutZ", {0, 0, 90}, {0, 0.6f, 2.4f}},
                                           // Own x along world -z, own z along world x.
                                           TorqueCase{"QuarterTurnAboutY", {0, 90, 0}, {2.4f, 0, -0.6f}}),
                         [](const ::testing::TestParamInfo<TorqueCase>& info) { return std::string(info.param.name); });

TEST_F(RigidbodyTest, TurningDynamicKeepsThePoseGameCodeGaveIt) {
    Rigidbody& body = MakeBody("Wreck", {0, 0, 0}, true);
    body.GetTransform().SetPosition({1, 0, 0});
    Steps(1);
    ASSERT_GT(body.Velocity().x, 1.0f);  // the kinematic move shows as velocity
    // A tween moved the kinematic tank since the last step.
    const glm::quat turned = EulerToQuat({0, 30, 0});
    body.GetTransform().SetPositionAndRotation({3, 4, 5}, turned);
    body.SetIsKinematic(false);
    // Neither the kinematic velocity nor the jump carries over.
    EXPECT_EQ(body.Velocity(), glm::vec3(0.0f));
    body.AddForce({0, 10, 0}, ForceMode::Impulse);
    Steps(1);
    const float dt = Time::FixedDeltaTime;
    ExpectNear(body.GetTransform().Position(), {3, 4 + (10 + PhysicsWorld::Gravity.y * dt) * dt, 5}, 1e-4f);
    EXPECT_NEAR(glm::dot(body.GetTransform().Rotation(), turned), 1.0f, 1e-5f);
}

TEST_F(RigidbodyTest, ForcesOnKinematicBodiesAreIgnored) {
    Rigidbody& body = MakeBody("Tank", {0, 0, 0}, true);
    body.AddForce({0, 100, 0}, ForceMode::Impulse);
    body.AddRelativeTorque({0, 100, 0}, ForceMode::Impulse);
    Steps(2);
    EXPECT_EQ(body.GetTransform().Position(), glm::vec3(0.0f));
    EXPECT_EQ(body.AngularVelocity(), glm::vec3(0.0f));
}

TEST_F(RigidbodyTest, RefusesBadSettingsAndForces) {
    Rigidbody& body = MakeBody("Body", {0, 0, 0});
    EXPECT_THROW(body.SetMass(0.0f), ArgumentOutOfRangeError);
    EXPECT_THROW(body.SetMass(-1.0f), ArgumentOutOfRangeError);
    EXPECT_EQ(body.Mass(), 1.0f);
    EXPECT_THROW(body.AddForce({std::nanf(""), 0, 0}), ArgumentError);
    EXPECT_THROW(body.AddRelativeTorque({0, std::numeric_limits<float>::infinity(), 0}), ArgumentError);
}

TEST_F(RigidbodyTest, ABodyWithoutAColliderOnItsObjectSaysSoOnceWhenPushed) {
    // The collider sits on a child: it is not this body's.
    auto& wreck = MakeObject("Wreck");
    auto& body = wreck.AddComponent<Rigidbody>();
    Make<BoxCollider>("Hull").GetTransform().SetParent(&wreck.GetTransform());
    LogCapture log;
    body.AddForce({0, 10, 0}, ForceMode::Impulse);
    body.AddRelativeTorque({0, 10, 0}, ForceMode::Impulse);
    Steps(5);
    EXPECT_EQ(log.CountErrors(), 1);
    EXPECT_TRUE(log.Contains("'Wreck'"));
    EXPECT_EQ(body.Velocity(), glm::vec3(0.0f));
    EXPECT_EQ(wreck.GetTransform().Position(), glm::vec3(0.0f));
}

TEST_F(RigidbodyTest, MeshOnADynamicBodyMovesAsKinematicAndSaysSo) {
    LogCapture log;
    auto& mesh = Make<MeshCollider>("Ring", {0, 5, 0});
    mesh.SetMesh(MakeRing(1.0f, 2.0f, 8));
    mesh.GetObject().AddComponent<Rigidbody>();
    Steps(10);
    EXPECT_EQ(mesh.GetTransform().Position(), glm::vec3(0, 5, 0));
    EXPECT_EQ(log.CountErrors(), 1);
    EXPECT_TRUE(log.Contains("Ring"));
}

}  // namespace
}  // namespace engine::physics::test
