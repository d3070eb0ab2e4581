// The shell's flight on its own: the curve, the hit window and the end of a flight, frame by frame
// with chosen frame times.
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <memory>

#include "Code/Game/Arta/c_Bomb.hpp"
#include "Code/Game/Arta/r_BombExplode.hpp"
#include "Code/Game/Arta/s_BombMovement.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/ecs/SystemGroup.hpp"
#include "engine/ecs/World.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/render/scene/MeshRenderer.hpp"
#include "tests/Code/Game/Systems/ArenaFixture.hpp"

namespace barrage::testing::systems {
namespace {

using Code::Game::Arta::c_Bomb;
using Code::Game::Arta::r_BombExplode;

// Drives the flight system alone: SetUp() fills one bomb component with markers and a shell and
// sets it flying, then each test advances time with Frame() and reads the component, the shell's
// transform and the explosion request. Since no explosion system is in the group, a test that
// needs an exploded shell sets isExplode itself.
class BombFlightTest : public ::testing::Test {
protected:
    // Members initialise in declaration order, and the later ones depend on it: Marker() needs
    // scene, groundHit is parented to shell, and group is built on world.
    engine::SceneManager manager;
    engine::Scene& scene = manager.CreateScene("Flight");
    engine::SceneObject& start = Marker("Start", {0, 0, 0});
    engine::SceneObject& height = Marker("Height", {0, 10, 10});
    engine::SceneObject& end = Marker("End", {0, 0, 20});
    engine::SceneObject& shell = scene.CreateObject("Shell");
    engine::render::MeshRenderer& renderer = shell.AddComponent<engine::render::MeshRenderer>();
    engine::particles::ParticleSystem& groundHit =
        scene.CreateObject("GroundHit", &shell.GetTransform()).AddComponent<engine::particles::ParticleSystem>();
    engine::ecs::World world;
    engine::ecs::SystemGroup group{world};
    int entity = world.NewEntity();

    void SetUp() override {
        engine::Time::Reset();
        group.Add(std::make_unique<Code::Game::Arta::s_BombMovement>());
        // Injection follows Add() so that the system is already in the group when the world's
        // pools are handed out.
        group.Inject();
        c_Bomb& bomb = world.GetPool<c_Bomb>().Add(entity);
        bomb.start = start.GetTransform();
        bomb.height = height.GetTransform();
        bomb.end = end.GetTransform();
        bomb.bomb = shell;
        bomb.meshRenderer = renderer;
        bomb.groundHit = groundHit;
        bomb.isFlight = true;
    }

    engine::SceneObject& Marker(const std::string& name, const glm::vec3& position) {
        engine::SceneObject& object = scene.CreateObject(name);
        object.GetTransform().SetPosition(position);
        return object;
    }

    // One frame of exactly this length; the tests add up these lengths to place the flight at a
    // chosen time between 0 and 1.
    void Frame(float seconds) {
        engine::Time::BeginFrame(seconds);
        group.Run();
    }

    c_Bomb& Bomb() { return world.GetPool<c_Bomb>().Get(entity); }
    bool HasRequest() { return world.GetPool<r_BombExplode>().Has(entity); }
    // Ask HasRequest() first: the request exists only while the flight is inside its hit window.
    r_BombExplode& Request() { return world.GetPool<r_BombExplode>().Get(entity); }
    glm::vec3 ShellAt() { return shell.GetTransform().Position(); }
};

TEST_F(BombFlightTest, HalfWayThroughTheFlightTheShellIsHalfWayBetweenTheApexAndTheChordsMiddle) {
    Frame(0.5f);
    // At 0.5 the point between start and apex is (0, 5, 5) and the one between apex and end is (0,
    // 5, 15); half-way between those lies (0, 5, 10).
    ExpectNear(ShellAt(), {0, 5, 10}, 0.0f);
    EXPECT_EQ(Bomb().flyTime, 0.5f);
}

TEST_F(BombFlightTest, TheCurveIsReadFromTheMarkersEveryFrame) {
    Frame(0.25f);
    end.GetTransform().SetPosition({8, 0, 20});
    Frame(0.25f);
    // A = (0, 5, 5), B = (4, 5, 15): the point half-way between them.
    ExpectNear(ShellAt(), {2, 5, 10}, 1e-6f);
}

TEST_F(BombFlightTest, TheHitWindowOpensOnlyAfterSevenTenthsAndFollowsTheShell) {
    // Exactly 0.7 is still outside the window; the next frame, at 0.71, is the first one inside.
    Frame(0.7f);
    EXPECT_FALSE(HasRequest());
    EXPECT_FALSE(Bomb().isAlmostArrived);

    Frame(0.01f);
    ASSERT_TRUE(HasRequest());
    EXPECT_TRUE(Bomb().isAlmostArrived);
    EXPECT_FALSE(Request().isExplode);
    ExpectNear(Request().positionExplode, ShellAt(), 0.0f);

    const glm::vec3 before = ShellAt();
    Frame(0.1f);
    ASSERT_TRUE(HasRequest());
    EXPECT_GT(glm::distance(ShellAt(), before), 0.1f);
    // The request is refreshed as the shell flies: at 0.81 it must hold the new position, not the
    // one from 0.71 when it was raised.
    ExpectNear(Request().positionExplode, ShellAt(), 0.0f);
}

TEST_F(BombFlightTest, AFrameThatPassesTheSecondEndsTheFlightAtTheFinishPointWithAGroundHit) {
    Frame(0.95f);
    ASSERT_TRUE(HasRequest());
    // The time reaches 1.02. Following the curve that far would overshoot to about (0, -0.41,
    // 20.4), so the exact comparison requires the shell to be set on the finish point itself.
    Frame(0.07f);
    ExpectNear(ShellAt(), {0, 0, 20}, 0.0f);
    EXPECT_FALSE(renderer.Enabled());
    EXPECT_FALSE(Bomb().isFlight);
    EXPECT_EQ(Bomb().flyTime, 0.0f);
    EXPECT_FALSE(Bomb().isAlmostArrived);
    EXPECT_FALSE(HasRequest());
    EXPECT_TRUE(groundHit.IsPlaying());
}

TEST_F(BombFlightTest, AFlightThatExplodedEndsWithoutAGroundHit) {
    Frame(0.8f);
    ASSERT_TRUE(HasRequest());
    Request().isExplode = true;
    // 0.8 + 0.2 gives 1, which already ends the flight. The set isExplode is what keeps the ground
    // hit silent here.
    Frame(0.2f);
    EXPECT_FALSE(Bomb().isFlight);
    EXPECT_FALSE(HasRequest());
    EXPECT_FALSE(groundHit.IsPlaying());
    EXPECT_FALSE(renderer.Enabled());
}

TEST_F(BombFlightTest, AFlightThatSkipsTheWholeWindowRaisesNoRequestAndHitsTheGround) {
    Frame(0.6f);
    // The time jumps from 0.6 to 1.1, so no frame falls inside the window. With no request to say
    // the shell exploded, the end counts as a ground hit.
    Frame(0.5f);
    EXPECT_FALSE(HasRequest());
    EXPECT_FALSE(Bomb().isFlight);
    EXPECT_TRUE(groundHit.IsPlaying());
}

TEST_F(BombFlightTest, ANewFlightStartsFromZeroAndRaisesItsOwnRequest) {
    Frame(1.0f);
    ASSERT_FALSE(Bomb().isFlight);
    // Stands in for a second shot: the end of the first flight cleared isFlight and hid the shell.
    // The time isn't reset here, so reading exactly 0.75 below shows that the ending did it.
    Bomb().isFlight = true;
    renderer.SetEnabled(true);
    Frame(0.75f);
    // The second flight raises its own request.
    ASSERT_TRUE(HasRequest());
    EXPECT_EQ(Bomb().flyTime, 0.75f);
}

TEST_F(BombFlightTest, NothingFliesBeforeTheFirstShotOrBetweenFlights) {
    // Each condition is tried alone: first a flight without a shell, then a shell without a
    // flight. Either one must stop both the clock and the movement.
    Bomb().bomb = nullptr;
    Frame(0.5f);
    EXPECT_EQ(Bomb().flyTime, 0.0f);
    ExpectNear(ShellAt(), {0, 0, 0}, 0.0f);

    Bomb().bomb = shell;
    Bomb().isFlight = false;
    Frame(0.5f);
    EXPECT_EQ(Bomb().flyTime, 0.0f);
    ExpectNear(ShellAt(), {0, 0, 0}, 0.0f);
}

}  // namespace
}  // namespace barrage::testing::systems
