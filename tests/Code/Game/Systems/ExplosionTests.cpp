// The explosion: what the first collider near the shell decides, the tank's destruction and its wreck
// 700 ms later, and the one explosion a flight gets.
#include <algorithm>
#include <set>

#include "Code/Game/Arta/c_Bomb.hpp"
#include "Code/Game/Arta/c_CounterAllTanks.hpp"
#include "Code/Game/Arta/c_Tank.hpp"
#include "Code/Game/Arta/c_TankMove.hpp"
#include "Code/Game/Arta/c_Timer.hpp"
#include "Code/Game/Arta/r_BombExplode.hpp"
#include "engine/core/Random.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/scene/MeshRenderer.hpp"
#include "engine/tween/TweenRunner.hpp"
#include "tests/Code/Game/Systems/ArenaFixture.hpp"

namespace barrage::testing::systems {
namespace {

using Code::Game::Arta::c_Bomb;
using Code::Game::Arta::c_CounterAllTanks;
using Code::Game::Arta::c_Tank;
using Code::Game::Arta::c_TankMove;
using Code::Game::Arta::c_Timer;
using Code::Game::Arta::r_BombExplode;

const glm::vec3 ArtilleryCentre(0, 8, -20);
const glm::vec3 Tank2At(0, 8, 30);
const glm::vec3 Tank3At(10, 8, 30);
// 700 ms of real time at 60 frames a second, counted from the frame after the hit.
constexpr int WreckFrames = 42;

class ExplosionTest : public ArenaTest {
protected:
    /// Opens the level with its tanks standing for good, so that they stay where the shells go.
    void OpenStill(const std::string& scene = "Arena") {
        Open(scene);
        for (int entity : World().GetFilter<c_Tank>()) Get<c_TankMove>(entity).randomStopDuration = 1e6f;
    }

    /// Fires a real shell whose whole curve is the point `target`: launch point, apex and finish
    /// point are moved there right after the shot.
    void FireAt(const glm::vec3& target) {
        if (!CameraState().isChancge) {
            StartBattle();
            HoldFor(1);
            ReleaseFor();
        }
        Get<c_Timer>(ArtilleryEntity).isReload = true;
        const int shells = ShellCount();
        HoldFor(2);
        ReleaseFor();
        ASSERT_EQ(ShellCount(), shells + 1);
        for (const char* marker : {"Artillery/Gun/LaunchPoint", "HeightPoint", "FinishPoint"})
            At(marker).SetPosition(target);
    }
    /// Runs up to the frame whose flight step raises the explosion request; the explosion acts in it.
    void RunToHitWindow() {
        for (int frame = 0; frame < 60 && !Has<r_BombExplode>(ShellEntity); ++frame) game.Idle(1);
        ASSERT_TRUE(Has<r_BombExplode>(ShellEntity));
    }
    void RunToEndOfFlight() {
        for (int frame = 0; frame < 60 && Bomb().isFlight; ++frame) game.Idle(1);
        ASSERT_FALSE(Bomb().isFlight);
    }
    /// Raises the explosion request at `position` as the flight does, without a shell.
    void RequestAt(const glm::vec3& position) {
        auto& requests = World().GetPool<r_BombExplode>();
        if (!requests.Has(ShellEntity)) requests.Add(ShellEntity);
        requests.Get(ShellEntity) = {position, false};
    }

    c_Bomb& Bomb() { return Get<c_Bomb>(ShellEntity); }
    r_BombExplode& Request() { return Get<r_BombExplode>(ShellEntity); }
    c_Tank& Tank(int number) { return Get<c_Tank>(FirstTankEntity + number - 1); }
    int Destroyed() { return Get<c_CounterAllTanks>(CounterEntity).countDestroyedTanks; }
    engine::particles::ParticleSystem& Effect(const std::string& path) {
        return *Find(path).GetComponent<engine::particles::ParticleSystem>();
    }
    bool ShellBurst() { return Bomb().groundHit->IsPlaying(); }
    bool ShellLightOn() { return Bomb().light->ActiveSelf(); }
    int ErrorCount() { return game.Log().CountErrors(); }

    /// A box collider that is not a tank, made after the scene's colliders.
    engine::SceneObject& Obstacle(const std::string& name, const glm::vec3& position, int layer = 6) {
        engine::SceneObject& object = game.Scenes().ActiveScene().CreateObject(name);
        object.SetLayer(layer);
        object.GetTransform().SetPosition(position);
        object.AddComponent<engine::physics::BoxCollider>().SetSize({2, 2, 2});
        return object;
    }
};

TEST_F(ExplosionTest, ATankHitCountsTheTankAtOnceAndThrowsItsWreck700MillisecondsLater) {
    OpenStill();
    FireAt(Tank2At);
    RunToHitWindow();
    EXPECT_TRUE(Request().isExplode);
    EXPECT_EQ(Destroyed(), 1);
    EXPECT_TRUE(Tank(2).isDestroyed);
    EXPECT_FALSE(Tank(1).isDestroyed);
    EXPECT_FALSE(Tank(3).isDestroyed);
    // The tank's own effects play at once, the hit effect where the shell was.
    EXPECT_TRUE(Effect("Tanks/Tank2/HitEffect").IsPlaying());
    ExpectNear(At("Tanks/Tank2/HitEffect").Position(), Tank2At);
    EXPECT_TRUE(Effect("Tanks/Tank2/DestroyEffect").IsPlaying());
    EXPECT_FALSE(ShellBurst());
    EXPECT_TRUE(ShellLightOn());

    game.Idle(WreckFrames - 1);
    EXPECT_TRUE(Find("Tanks/Tank2/Body").ActiveSelf());
    EXPECT_FALSE(Find("Tanks/Tank2/Wreck").ActiveSelf());
    game.Idle(1);
    EXPECT_FALSE(Find("Tanks/Tank2/Body").ActiveSelf());
    EXPECT_TRUE(Find("Tanks/Tank2/Wreck").ActiveSelf());
    auto& wreck = *Find("Tanks/Tank2/Wreck").GetComponent<engine::physics::Rigidbody>();
    EXPECT_FALSE(wreck.IsKinematic());
    EXPECT_NEAR(wreck.Velocity().y, 10.0f, 1e-4f);

    // The shell flew on to its end without a burst of its own.
    RunToEndOfFlight();
    EXPECT_FALSE(ShellBurst());
    EXPECT_FALSE(Bomb().meshRenderer->Enabled());
    EXPECT_EQ(ErrorCount(), 0);
}

// Signed degrees of an angle read in [0, 360).
float Signed(float degrees) {
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}

TEST_F(ExplosionTest, AHitTankRocksFifteenAndFiveDegreesEachWayAndComesBackUpright) {
    OpenStill();
    RequestAt(Tank2At);
    engine::Transform& tank = At("Tanks/Tank2");
    glm::vec2 lowest(0.0f), highest(0.0f);  // x and z tilts
    for (int frame = 0; frame < 50; ++frame) {
        game.Idle(1);
        const glm::vec2 tilt(Signed(tank.EulerAngles().x), Signed(tank.EulerAngles().z));
        lowest = glm::min(lowest, tilt);
        highest = glm::max(highest, tilt);
    }
    EXPECT_NEAR(highest.x, 15.0f, 1.0f);
    EXPECT_NEAR(lowest.x, -15.0f, 1.0f);
    EXPECT_NEAR(highest.y, 5.0f, 0.5f);
    EXPECT_NEAR(lowest.y, -5.0f, 0.5f);
    EXPECT_LE(highest.x, 15.01f);
    EXPECT_GE(lowest.x, -15.01f);
    // The rock lasts 0.76 s and ends where it began.
    ExpectNear(tank.Up(), {0, 1, 0}, 1e-4f);
    ExpectNear(tank.Forward(), {0, 0, -1}, 1e-4f);
}

TEST_F(ExplosionTest, AGroundHitBurstsTheShellPutsOutItsLightAndDoesNotBurstAgainAtTheEnd) {
    OpenStill();
    FireAt(ArtilleryCentre);  // the artillery's own collider is ground to the shell
    RunToHitWindow();
    EXPECT_TRUE(Request().isExplode);
    EXPECT_TRUE(ShellBurst());
    EXPECT_FALSE(ShellLightOn());
    ExpectNear(Request().positionExplode, Bomb().bomb->GetTransform().Position(), 0.0f);
    EXPECT_EQ(Destroyed(), 0);

    Bomb().groundHit->Stop();
    RunToEndOfFlight();
    EXPECT_FALSE(ShellBurst());
}

TEST_F(ExplosionTest, AGroundColliderListedBeforeATankTakesTheShell) {
    OpenStill();
    At("Tanks/Tank1").SetPosition(ArtilleryCentre);  // the artillery's collider was made first
    FireAt(ArtilleryCentre);
    RunToHitWindow();
    EXPECT_TRUE(ShellBurst());
    EXPECT_FALSE(Tank(1).isDestroyed);
    EXPECT_EQ(Destroyed(), 0);
}

TEST_F(ExplosionTest, ATankListedBeforeTheGroundTakesTheShell) {
    OpenStill();
    Obstacle("Rock", Tank2At);
    FireAt(Tank2At);
    RunToHitWindow();
    EXPECT_TRUE(Tank(2).isDestroyed);
    EXPECT_FALSE(ShellBurst());
    EXPECT_TRUE(ShellLightOn());
}

TEST_F(ExplosionTest, AShellExplodesOnlyOncePerFlight) {
    OpenStill();
    FireAt(ArtilleryCentre);
    RunToHitWindow();
    ASSERT_TRUE(ShellBurst());
    Bomb().groundHit->Stop();
    // The rest of the flight passes right through a tank.
    for (const char* marker : {"Artillery/Gun/LaunchPoint", "HeightPoint", "FinishPoint"})
        At(marker).SetPosition(Tank3At);
    RunToEndOfFlight();
    EXPECT_FALSE(Tank(3).isDestroyed);
    EXPECT_EQ(Destroyed(), 0);
    EXPECT_FALSE(ShellBurst());
}

TEST_F(ExplosionTest, AnEnemyLayerColliderWithoutTankSettingsIsGround) {
    OpenStill();
    const glm::vec3 decoy(20, 8, 0);
    Obstacle("Decoy", decoy, Code::Game::UtilityEnums::Layers::Enemy);
    FireAt(decoy);
    RunToHitWindow();
    EXPECT_TRUE(Request().isExplode);
    EXPECT_TRUE(ShellBurst());
    EXPECT_FALSE(ShellLightOn());
    EXPECT_EQ(Destroyed(), 0);
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(ExplosionTest, ADestroyedTankAbsorbsALaterShellWithoutAnyEffect) {
    OpenStill();
    RequestAt(Tank2At);
    game.Idle(1);
    ASSERT_TRUE(Tank(2).isDestroyed);
    Effect("Tanks/Tank2/HitEffect").Stop();
    Effect("Tanks/Tank2/DestroyEffect").Stop();
    World().GetPool<r_BombExplode>().Del(ShellEntity);
    game.Idle(WreckFrames);

    FireAt(Tank2At);
    RunToHitWindow();
    EXPECT_TRUE(Request().isExplode);
    EXPECT_EQ(Destroyed(), 1);
    EXPECT_FALSE(Effect("Tanks/Tank2/HitEffect").IsPlaying());
    EXPECT_FALSE(Effect("Tanks/Tank2/DestroyEffect").IsPlaying());
    EXPECT_FALSE(ShellBurst());
    EXPECT_TRUE(ShellLightOn());
    RunToEndOfFlight();
    EXPECT_FALSE(ShellBurst());
}

TEST_F(ExplosionTest, HittingTheLastTankWinsInThatFrameWhileItsWreckComesLater) {
    OpenStill("Duel");
    FireAt({-10, 8, 30});
    RunToHitWindow();
    EXPECT_EQ(Destroyed(), Get<c_CounterAllTanks>(CounterEntity).allTanks);
    EXPECT_TRUE(Get<c_CounterAllTanks>(CounterEntity).isAllTanksDestroyed);
    EXPECT_TRUE(Find("HUD/VictoryScreen").ActiveSelf());
    EXPECT_TRUE(Effect("Effects/Confetti").IsPlaying());
    EXPECT_FALSE(Find("Tanks/Tank1/Wreck").ActiveSelf());
    game.Idle(WreckFrames);
    EXPECT_TRUE(Find("Tanks/Tank1/Wreck").ActiveSelf());
}

// The wreck's push (2a, 10, 2b) in world space and spin (2c, 20, 2d) in its own space come from the
// draws a, b in [-2, 2), c in [-15, 15) and d in [-5, 5), in that order. The wreck's collider is a
// sphere, so its spin is the torque over one inertia for every axis.
TEST_F(ExplosionTest, TheWrecksPushAndSpinAreTheFourDrawsInOrder) {
    std::set<int> pushX;
    for (int level = 0; level < 10; ++level) {
        OpenStill();
        for (int tank = 1; tank <= 3; ++tank) {
            const std::uint64_t seed = 1000 + 10 * level + tank;
            RequestAt(At("Tanks/Tank" + std::to_string(tank)).Position());
            game.Idle(WreckFrames);
            const std::string wreckPath = "Tanks/Tank" + std::to_string(tank) + "/Wreck";
            const glm::quat pose = At(wreckPath).Rotation();
            engine::Random::Seed(seed);
            game.Idle(1);
            ASSERT_TRUE(Find(wreckPath).ActiveSelf());

            engine::Random::Seed(seed);
            const int a = engine::Random::Range(-2, 2), b = engine::Random::Range(-2, 2);
            const int c = engine::Random::Range(-15, 15), d = engine::Random::Range(-5, 5);
            const auto& body = *Find(wreckPath).GetComponent<engine::physics::Rigidbody>();
            ExpectNear(body.Velocity(), glm::vec3(2 * a, 10, 2 * b), 1e-4f);
            const glm::vec3 spin = glm::conjugate(pose) * body.AngularVelocity();
            const glm::vec3 torque = spin * (20.0f / spin.y);
            EXPECT_NEAR(torque.x, 2.0f * c, 1e-2f);
            EXPECT_NEAR(torque.z, 2.0f * d, 1e-2f);

            const glm::vec3 push = body.Velocity();
            EXPECT_TRUE(push.x >= -4 && push.x <= 2 && push.z >= -4 && push.z <= 2) << glm::to_string(push);
            EXPECT_TRUE(torque.x >= -30.01f && torque.x <= 28.01f && torque.z >= -10.01f && torque.z <= 8.01f)
                << glm::to_string(torque);
            pushX.insert(static_cast<int>(std::lround(push.x)));
        }
    }
    EXPECT_EQ(pushX, (std::set<int>{-4, -2, 0, 2}));
}

TEST_F(ExplosionTest, AWreckWhoseModelsAreGoneByTheEndOfTheWaitIsSkippedWithoutAnError) {
    OpenStill();
    RequestAt(Tank2At);
    game.Idle(1);
    game.Scenes().Destroy(Find("Tanks/Tank2/Body"));
    game.Scenes().Destroy(Find("Tanks/Tank2/Wreck"));
    game.Idle(WreckFrames + 5);
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(ExplosionTest, LeavingTheLevelDuringTheWaitLeavesNoErrorAndAnIntactNewLevel) {
    OpenStill();
    RequestAt(Tank2At);
    game.Idle(10);
    game.PressKey("R");
    game.Idle(WreckFrames + 5);
    EXPECT_EQ(ErrorCount(), 0);
    EXPECT_TRUE(Find("Tanks/Tank2/Body").ActiveSelf());
    EXPECT_FALSE(Find("Tanks/Tank2/Wreck").ActiveSelf());
    EXPECT_FALSE(Tank(2).isDestroyed);
}

}  // namespace
}  // namespace barrage::testing::systems
