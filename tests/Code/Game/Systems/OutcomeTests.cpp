// Victory and defeat: when each is raised, what each shows, and which screen stays in front.
#include "Code/Game/Arta/c_CounterAllTanks.hpp"
#include "Code/Game/Arta/c_Tank.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/runtime/Engine.hpp"
#include "tests/Code/Game/Systems/ArenaFixture.hpp"

namespace barrage::testing::systems {
namespace {

using Code::Game::Arta::c_CounterAllTanks;
using Code::Game::Arta::c_Tank;

/// Asks the physics world for a crowded spot when its object is shown: the world's shared query
/// results then change (and grow) under any walk that still holds them.
class CrowdedQueryOnShow final : public engine::Component {
public:
    static constexpr glm::vec3 Spot{200, 0, 200};
    void OnEnable() override { found = engine::Engine::Current().Physics().OverlapSphere(Spot, 10).size(); }
    std::size_t found = 0;
};

// The fixture's game-over line: a box on layer 8 spanning z from -15.5 to -14.5.
constexpr float LineEdge = -14.5f;

class OutcomeTest : public ArenaTest {
protected:
    c_CounterAllTanks& Counter() { return Get<c_CounterAllTanks>(CounterEntity); }
    c_Tank& Tank(int number) { return Get<c_Tank>(FirstTankEntity + number - 1); }
    engine::Transform& TankAt(int number) { return At("Tanks/Tank" + std::to_string(number)); }
    engine::particles::ParticleSystem& Confetti() {
        return *Find("Effects/Confetti").GetComponent<engine::particles::ParticleSystem>();
    }
    bool VictoryShown() { return Find("HUD/VictoryScreen").ActiveSelf(); }
    bool DefeatShown() { return Find("HUD/DefeatScreen").ActiveSelf(); }
    float DefeatScale() { return At("HUD/DefeatScreen").LocalScale().x; }
    /// Puts tank 1 `distance` in front of the line.
    void Tank1AtTheLine(float distance = 0.9f) { TankAt(1).SetPosition({-10, 8, LineEdge + distance}); }
};

TEST_F(OutcomeTest, ALevelWithoutTanksIsWonInItsFirstFrame) {
    Open("Duel");  // as after the boot scene, the level service is there when the level opens
    Open("Calm");
    EXPECT_EQ(Counter().allTanks, 0);
    EXPECT_TRUE(Counter().isAllTanksDestroyed);
    EXPECT_TRUE(VictoryShown());
    EXPECT_TRUE(Confetti().IsPlaying());
    EXPECT_FALSE(CameraState().isChancge);
    EXPECT_TRUE(Find("HUD/GameScreen").ActiveSelf());
}

// Opened on its own, the level makes its level service in the first frame, after that frame's victory
// check: the victory still shows, and the rest of the frame's systems still run.
TEST_F(OutcomeTest, ALevelWithoutTanksOpenedOnItsOwnShowsItsFirstFrameVictory) {
    Open("Calm");
    EXPECT_TRUE(Counter().isAllTanksDestroyed);
    EXPECT_TRUE(VictoryShown());
    EXPECT_FALSE(DefeatShown());
    EXPECT_TRUE(Confetti().IsPlaying());
    EXPECT_EQ(game.Log().CountErrors(), 0);
    EXPECT_FALSE(game.Log().Contains("The given key was not present in the map."));
}

TEST_F(OutcomeTest, TheVictoryComesWithTheLastTankAndOnlyOnce) {
    Open();
    Counter().countDestroyedTanks = 2;
    game.Idle(10);
    EXPECT_FALSE(VictoryShown());
    EXPECT_FALSE(Confetti().IsPlaying());

    Counter().countDestroyedTanks = 3;
    game.Idle(1);
    EXPECT_TRUE(VictoryShown());
    EXPECT_FALSE(DefeatShown());
    EXPECT_TRUE(Find("HUD/GameScreen").ActiveSelf());
    EXPECT_TRUE(Confetti().IsPlaying());

    Find("HUD/VictoryScreen").SetActive(false);
    Confetti().Stop();
    game.Idle(120);
    EXPECT_FALSE(VictoryShown());
    EXPECT_FALSE(Confetti().IsPlaying());
}

class LineReach : public OutcomeTest, public ::testing::WithParamInterface<std::pair<float, bool>> {};

TEST_P(LineReach, ATankWithinOneUnitOfTheLineMarksEveryTankAndShowsTheDefeat) {
    const auto [distance, defeat] = GetParam();
    Open();
    Tank1AtTheLine(distance);
    game.Idle(1);
    EXPECT_EQ(DefeatShown(), defeat);
    for (int tank = 1; tank <= 3; ++tank) EXPECT_EQ(Tank(tank).isDroveUpClose, defeat) << tank;
}

INSTANTIATE_TEST_SUITE_P(Distances, LineReach,
                         ::testing::Values(std::pair{0.0f, true}, std::pair{0.9f, true}, std::pair{1.1f, false},
                                           std::pair{3.0f, false}));

TEST_F(OutcomeTest, AfterTheDefeatNoTankMovesAgain) {
    Open();
    StartBattle();
    game.Idle(80);  // the tanks drive
    ASSERT_TRUE(Tank(2).isMove);
    Tank1AtTheLine();
    game.Idle(1);
    ASSERT_TRUE(DefeatShown());
    const glm::vec3 tank2 = TankAt(2).Position(), tank3 = TankAt(3).Position();
    game.Idle(60);
    ExpectNear(TankAt(2).Position(), tank2, 0.0f);
    ExpectNear(TankAt(3).Position(), tank3, 0.0f);
}

TEST_F(OutcomeTest, TheDefeatScreenPopsInOnceAndSettlesWhileTheTankStaysAtTheLine) {
    Open();
    Tank1AtTheLine();
    game.Idle(1);
    ASSERT_TRUE(DefeatShown());
    EXPECT_LT(DefeatScale(), 0.99f);  // it jumped to three quarters of its scale and springs back
    game.Idle(30);
    EXPECT_TRUE(DefeatShown());
    EXPECT_NEAR(DefeatScale(), 1.0f, 1e-5f);
    game.Idle(30);
    EXPECT_NEAR(DefeatScale(), 1.0f, 1e-5f);
}

TEST_F(OutcomeTest, TheDefeatStaysInFrontOfALaterVictoryWhoseConfettiStillPlays) {
    Open();
    Tank1AtTheLine();
    game.Idle(40);
    ASSERT_NEAR(DefeatScale(), 1.0f, 1e-5f);

    Counter().countDestroyedTanks = 3;
    game.Idle(1);
    EXPECT_TRUE(Counter().isAllTanksDestroyed);
    EXPECT_TRUE(DefeatShown());
    EXPECT_FALSE(VictoryShown());
    EXPECT_TRUE(Confetti().IsPlaying());
    EXPECT_LT(DefeatScale(), 0.99f);  // shown again in the same frame, so it popped in again
    game.Idle(60);
    EXPECT_TRUE(DefeatShown());
    EXPECT_FALSE(VictoryShown());
}

TEST_F(OutcomeTest, CollidersOfOtherLayersNearATankDoNotEndTheLevel) {
    Open();
    TankAt(2).SetPosition({-9.5f, 8, 30});  // touching tank 1
    engine::SceneObject& ground = game.Scenes().ActiveScene().CreateObject("Ground");
    ground.SetLayer(Code::Game::UtilityEnums::Layers::Land);
    ground.GetTransform().SetPosition({-10, 7, 30});
    ground.AddComponent<engine::physics::BoxCollider>().SetSize({4, 1, 4});
    game.Idle(5);
    EXPECT_FALSE(DefeatShown());
    EXPECT_FALSE(Tank(1).isDroveUpClose);
}

// The defeat check walks the tank's neighbours while showing the defeat screen, whose showing may run
// queries of its own: the walk must not be over the world's shared results.
TEST_F(OutcomeTest, ADefeatScreenThatQueriesThePhysicsWorldWhenShownLeavesTheDefeatCheckIntact) {
    Open();
    engine::Scene& scene = game.Scenes().ActiveScene();
    for (int i = 0; i < 64; ++i) {
        engine::SceneObject& crate = scene.CreateObject("Crate" + std::to_string(i));
        crate.GetTransform().SetPosition(CrowdedQueryOnShow::Spot + glm::vec3(i % 8, 0, i / 8));
        crate.AddComponent<engine::physics::BoxCollider>();
    }
    auto& probe = Find("HUD/DefeatScreen").AddComponent<CrowdedQueryOnShow>();
    Tank1AtTheLine();
    game.Idle(1);
    EXPECT_EQ(probe.found, 64u);
    EXPECT_TRUE(DefeatShown());
    for (int tank = 1; tank <= 3; ++tank) EXPECT_TRUE(Tank(tank).isDroveUpClose) << tank;
}

TEST_F(OutcomeTest, ADestroyedTankAtTheLineAlsoLosesTheLevel) {
    Open();
    Tank(1).isDestroyed = true;
    Tank1AtTheLine();
    game.Idle(1);
    EXPECT_TRUE(DefeatShown());
    EXPECT_TRUE(Tank(2).isDroveUpClose);
}

}  // namespace
}  // namespace barrage::testing::systems
