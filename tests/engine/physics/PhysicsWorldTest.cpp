/*
 * Checks how colliders join and outlive a physics world, and how that world takes its time steps.
 * The first two tests build their own manager and world to control which appears or dies first; a
 * collider is switched off and on to enter a world registered after it. The other two use the
 * fixture's ready-made world.
 */
#include "tests/engine/physics/PhysicsFixture.hpp"

namespace engine::physics::test {
namespace {

TEST(PhysicsWorldService, ColliderWithoutAWorldSaysSoOnceAndStaysInert) {
    SceneManager manager;
    SceneObject& object = manager.CreateScene("Level").CreateObject("Tank");
    LogCapture log;
    auto& box = object.AddComponent<BoxCollider>();
    // This off-and-on cycle is a second chance to complain, so the count of 1 covers adding and
    // re-enabling together.
    box.SetEnabled(false);
    box.SetEnabled(true);
    EXPECT_EQ(log.CountErrors(), 1);
    EXPECT_TRUE(log.Contains("'Tank'"));
    EXPECT_TRUE(log.Contains("PhysicsWorld"));

    // Registered later, the world gets the collider at its next enable.
    PhysicsWorld world;
    manager.RegisterService(&world);
    box.SetEnabled(false);
    box.SetEnabled(true);
    ASSERT_EQ(world.OverlapSphere({0, 0, 0}, 0.1f).size(), 1u);
    EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 0.1f)[0], &box);
    // The world is declared after the manager and so destroyed before it; clearing here removes
    // the collider while the world still exists.
    manager.Clear();
}

TEST(PhysicsWorldService, AWorldThatGoesFirstLeavesItsCollidersInert) {
    SceneManager manager;
    auto world = std::make_unique<PhysicsWorld>();
    manager.RegisterService(world.get());
    SceneObject& object = manager.CreateScene("Level").CreateObject("Crate");
    auto& box = object.AddComponent<BoxCollider>();
    auto& body = object.AddComponent<Rigidbody>();
    auto& trigger = manager.ActiveScene().CreateObject("Zone").AddComponent<SphereCollider>();
    trigger.SetIsTrigger(true);
    world->Step(Time::FixedDeltaTime);

    world.reset();
    // Nothing reaches the dead world: moving, pushing, disabling and destroying are all safe.
    object.GetTransform().SetPosition({1, 2, 3});
    body.AddForce({0, 1, 0}, ForceMode::Impulse);
    EXPECT_EQ(body.Velocity(), glm::vec3(0.0f));
    EXPECT_EQ(box.Bounds().center, glm::vec3(1, 2, 3));

    PhysicsWorld next;
    manager.RegisterService(&next);
    box.SetEnabled(false);
    box.SetEnabled(true);
    EXPECT_EQ(next.OverlapSphere({1, 2, 3}, 0.1f).size(), 1u);
    // Unlike the box, the trigger was not enabled again, so it goes while its own world is already
    // dead.
    manager.DestroyImmediate(trigger.GetObject());
    manager.Clear();
}

TEST_F(PhysicsTest, StepRefusesATimeThatIsNotPositive) {
    EXPECT_THROW(world.Step(0.0f), ArgumentOutOfRangeError);
    EXPECT_THROW(world.Step(-0.02f), ArgumentOutOfRangeError);
    // Infinity is positive yet refused: the step must be finite too.
    EXPECT_THROW(world.Step(std::numeric_limits<float>::infinity()), ArgumentOutOfRangeError);
}

TEST_F(PhysicsTest, AStepIsExactlyOneStepWhateverItsLength) {
    auto& box = Make<BoxCollider>("Box", {0, 100, 0});
    auto& body = box.GetObject().AddComponent<Rigidbody>();
    world.Step(0.5f);
    ExpectNear(body.Velocity(), PhysicsWorld::Gravity * 0.5f, 1e-4f);
    // Splitting time into fixed steps would hold back or round up this 0.001 s; taken whole, it
    // brings the total to 0.5 + 0.001 = 0.501 s of gravity.
    world.Step(0.001f);
    ExpectNear(body.Velocity(), PhysicsWorld::Gravity * 0.501f, 1e-4f);
}

}  // namespace
}  // namespace engine::physics::test
