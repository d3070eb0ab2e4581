// Shots in a shipped level (Level01, its one tank held still): where shells land against the ring drawn
// on screen, and that the aim ring itself never takes a shell meant for a tank under or beside it (a
// shell that misses the tank explodes at the ground or nowhere, never in the air at the ring's height).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "Code/Game/Arta/c_Bomb.hpp"
#include "Code/Game/Arta/c_Tank.hpp"
#include "Code/Game/Arta/c_TankMove.hpp"
#include "Code/Game/Arta/r_BombExplode.hpp"
#include "Code/Game/Level/LevelEntryPoint.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ecs/World.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/MeshLibrary.hpp"
#include "engine/render/scene/MeshRenderer.hpp"
#include "tests/support/TestGame.hpp"

namespace barrage::testing::systems {
namespace {

using Code::Game::Arta::c_Bomb;
using Code::Game::Arta::c_Tank;
using Code::Game::Arta::c_TankMove;
using Code::Game::Arta::r_BombExplode;

constexpr int ShellEntity = 2;
constexpr int TankEntity = 4;
// The shell's flight (one second) and a margin, in frames of 1/60 s.
constexpr int FlightFrames = 70;

struct Shot {
    glm::vec3 aim;
    float ringRadius = 0.0f;  // the drawn ring's outer radius when the shell left
    glm::vec3 landing;        // the finish point the shell flew to
    std::optional<glm::vec3> explosion;
    bool tankHit = false;
};

class ShippedLevelShotTest : public ::testing::Test {
protected:
    TestGame game;

    engine::ecs::World& World() { return *game.Scenes().FindFirst<Code::Game::Level::LevelEntryPoint>()->World(); }
    engine::SceneObject& Find(const std::string& path) { return *game.Scenes().FindByPath(path); }

    /// Opens Level01 afresh with its tank standing at `tank`, and readies the gun: the first tap starts
    /// the battle, the first hold only arms the hold clock.
    void OpenWithTankAt(const glm::vec3& tank) {
        game.OpenScene("Scenes/Level01");
        game.Idle(1);
        World().GetPool<c_TankMove>().Get(TankEntity).speed = 0.0f;
        Find("Tanks/Tank1").GetTransform().SetPosition(tank);
        game.Release();
        game.Hold(2);
        game.Release();
        game.Idle(70);  // loaded
    }

    /// The drawn ring's outer radius: the farthest vertex of its mesh, at the ring's scale.
    float DrawnRingRadius() {
        engine::SceneObject& aim = Find("Aim");
        const auto mesh = engine::render::MeshLibrary::Find(aim.GetComponent<engine::render::MeshRenderer>()->Mesh());
        float reach = 0.0f;
        for (const glm::vec3& p : mesh->positions) reach = std::max(reach, std::hypot(p.x, p.z));
        return reach * aim.GetTransform().LocalScale().x;
    }

    /// Fires one shell at the ring centred on `aim` with the random source at `seed`, and follows it.
    Shot Fire(const glm::vec3& aimAt, std::uint64_t seed) {
        Shot shot;
        Find("Aim").GetTransform().SetPosition(aimAt);
        game.Hold(3);
        engine::Random::Seed(seed);
        game.Release();
        shot.aim = Find("Aim").GetTransform().Position();
        // The shot widened the ring by 0.6 after measuring it.
        shot.ringRadius = DrawnRingRadius() * (Find("Aim").GetTransform().LocalScale().x - 0.6f) /
                          Find("Aim").GetTransform().LocalScale().x;
        shot.landing = Find("FinishPoint").GetTransform().Position();
        auto& requests = World().GetPool<r_BombExplode>();
        for (int frame = 0; frame < FlightFrames; ++frame) {
            if (!shot.explosion && requests.Has(ShellEntity) && requests.Get(ShellEntity).isExplode) {
                shot.explosion = requests.Get(ShellEntity).positionExplode;
                shot.tankHit = World().GetPool<c_Tank>().Get(TankEntity).isDestroyed;
            }
            game.Idle(1);
        }
        return shot;
    }
};

TEST_F(ShippedLevelShotTest, EveryShellLandsInsideTheRingDrawnOnScreen) {
    const glm::vec3 tank{20, 8, 30}, aim{-10, 9.4f, 10};  // open ground, the tank well away
    OpenWithTankAt(tank);
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        const Shot shot = Fire(aim, seed);
        const float off = std::hypot(shot.landing.x - shot.aim.x, shot.landing.z - shot.aim.z);
        EXPECT_LT(off, shot.ringRadius) << "seed " << seed << ": landed " << off << " from the centre";
        game.Idle(10);
    }
}

// The ring over the tank's centre, and with its edge over the tank from each side.
class RingOverATank : public ShippedLevelShotTest, public ::testing::WithParamInterface<glm::vec2> {};

TEST_P(RingOverATank, AShellNeverExplodesOnTheRingAndTheTankIsHit) {
    const glm::vec3 tank{0, 8, 24};
    int tankHits = 0;
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        OpenWithTankAt(tank);
        const float radius = DrawnRingRadius();
        const glm::vec3 aim = tank + glm::vec3(GetParam().x * radius, 1.4f, GetParam().y * radius);
        const Shot shot = Fire(aim, seed);
        SCOPED_TRACE("seed " + std::to_string(seed));
        if (shot.explosion && !shot.tankHit) {
            EXPECT_LT(shot.explosion->y, 7.8f) << "a miss explodes at the ground, not in the air";
        }
        tankHits += shot.tankHit;
    }
    EXPECT_GT(tankHits, 0);
}

// A shell that lands on open ground ends as a ground hit, whatever the frame time: its ground-hit
// effect plays and its light goes out where it fell.
class MissAtFrameTime : public ShippedLevelShotTest, public ::testing::WithParamInterface<float> {};

TEST_P(MissAtFrameTime, AShellThatMissesEndsWithItsGroundHitAndItsLightOut) {
    const float dt = GetParam();
    OpenWithTankAt({20, 8, 30});
    Find("Aim").GetTransform().SetPosition({-10, 9.4f, 10});
    engine::InputFrame frame;
    frame.frameTime = dt;
    frame.pointerHeld = true;
    game.Run(3, frame);
    frame.pointerHeld = false;
    frame.pointerReleased = true;
    game.Run(1, frame);
    frame.pointerReleased = false;

    auto& bomb = World().GetPool<c_Bomb>().Get(ShellEntity);
    ASSERT_TRUE(bomb.isFlight) << "no shell left the gun";
    const int limit = static_cast<int>(2.0f / dt);
    for (int i = 0; i < limit && bomb.isFlight; ++i) game.Run(1, frame);
    ASSERT_FALSE(bomb.isFlight);
    EXPECT_TRUE(bomb.groundHit->IsPlaying());
    EXPECT_FALSE(bomb.light->ActiveSelf()) << "the light of a shell that fell stays lit";
    EXPECT_FALSE(World().GetPool<c_Tank>().Get(TankEntity).isDestroyed);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, MissAtFrameTime,
                         ::testing::Values(1.0f / 144.0f, 1.0f / 120.0f, 1.0f / 60.0f, 0.0166f, 0.017f, 0.03f, 0.05f));

INSTANTIATE_TEST_SUITE_P(Sides, RingOverATank,
                         ::testing::Values(glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1),
                                           glm::vec2(0, -1)));

}  // namespace
}  // namespace barrage::testing::systems
