// The level's composition root: the groups and their systems, the scene objects it hands them, the
// services it starts, and what it does with a scene that lacks required parts.
#include <algorithm>
#include <string>
#include <typeindex>
#include <vector>

#include "Code/Game/Arta/TankSettings.hpp"
#include "Code/Game/Arta/c_CounterAllTanks.hpp"
#include "Code/Game/Arta/c_Tank.hpp"
#include "Code/Game/Arta/c_TankMove.hpp"
#include "Code/VantrelCodeSubmodule/Services/LevelBoot/LevelService.hpp"
#include "engine/core/TypeNames.hpp"
#include "engine/ecs/SystemGroup.hpp"
#include "engine/ui/Button.hpp"
#include "tests/Code/Game/Systems/ArenaFixture.hpp"

namespace barrage::testing::systems {
namespace {

using Code::Game::Arta::c_ChangeCamera;
using Code::Game::Arta::c_CounterAllTanks;
using Code::Game::Arta::c_TankMove;
using Code::Game::Arta::TankSettings;
using Code::VantrelCodeSubmodule::ECS::SystemType;
using Code::VantrelCodeSubmodule::Services::LevelBoot::LevelService;
using Names = std::vector<std::string>;

// Opens whole scenes and checks what the entry point built from them: system groups, entities,
// services and logged errors.
class LevelCompositionTest : public ArenaTest {
protected:
    // Reads the names from the systems' runtime types, in the order the group holds them. Call it
    // only once a level has been built, because Group() returns null when the entry point built no
    // world.
    Names SystemsOf(SystemType type) {
        Names names;
        for (const auto& system : EntryPoint().Group(type)->Systems())
            names.push_back(engine::TypeNameOf(typeid(*system)));
        return names;
    }

    // Copies the error texts in log order, so tests can count them and match each one by index.
    std::vector<std::string> ErrorLines() {
        std::vector<std::string> lines;
        for (const engine::LogLine& line : game.Log().Lines())
            if (line.level == engine::LogLevel::Error) lines.push_back(line.text);
        return lines;
    }
};

TEST_F(LevelCompositionTest, TheGroupsHoldTheSystemsInTheirFixedOrder) {
    Open();
    EXPECT_EQ(SystemsOf(SystemType::Init), (Names{"i_Arta", "i_UpDownCamera", "i_Bomb", "i_Tank"}));
    // The order carries behaviour within a frame. s_BombMovement raises the explosion request that
    // s_BombExplosion acts on, and s_AccountOfDestroyedTanks then sees the new count, so a last
    // hit wins in the same frame. s_CheckTankPosition comes after it, which lets a defeat stay in
    // front of a victory.
    EXPECT_EQ(
        SystemsOf(SystemType::Update),
        (Names{"s_Rotate", "s_TimerBeforeShot", "s_ChangingCamera", "s_Move", "s_AimScaler", "s_Shot", "s_BombMovement",
               "s_BombExplosion", "s_TankMovement", "s_AccountOfDestroyedTanks", "s_CheckTankPosition"}));
    EXPECT_TRUE(SystemsOf(SystemType::LateUpdate).empty());
    EXPECT_TRUE(SystemsOf(SystemType::FixedUpdate).empty());
}

TEST_F(LevelCompositionTest, TheSceneTanksBecomeEntitiesFourOnInSceneOrder) {
    Open();
    // Four entities belong to the level itself and three to its tanks, which is why the tanks get
    // 4, 5 and 6.
    EXPECT_EQ(World().EntityCount(), 7);
    EXPECT_EQ(Find("Tanks/Tank1").GetComponent<TankSettings>()->entity, 4);
    EXPECT_EQ(Find("Tanks/Tank2").GetComponent<TankSettings>()->entity, 5);
    EXPECT_EQ(Find("Tanks/Tank3").GetComponent<TankSettings>()->entity, 6);
    EXPECT_EQ(Get<c_CounterAllTanks>(CounterEntity).allTanks, 3);
    auto& cameraStates = World().GetFilter<c_ChangeCamera>();
    EXPECT_EQ(cameraStates.Count(), 1);
    EXPECT_EQ(cameraStates.First(), CameraEntity);
    EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(LevelCompositionTest, TheLevelOpensOnTheFollowViewWithTheAimHudHidden) {
    Open();
    EXPECT_EQ(ActiveCamera(), CameraName::Follow);
    EXPECT_TRUE(Find("Cameras/VCam Follow").ActiveSelf());
    for (const char* other : {"Cameras/VCam Dive", "Cameras/VCam UpDown", "Cameras/VCam UpDownShake"})
        EXPECT_FALSE(Find(other).ActiveSelf()) << other;
    EXPECT_FALSE(Find("AimHUD").ActiveSelf());
    EXPECT_FALSE(CameraState().isChancge);
}

TEST_F(LevelCompositionTest, ALevelOpenedWithoutTheBootSceneInstantiatesOneLevelServiceForItsHud) {
    Open();
    const auto services = game.Scenes().FindAll<LevelService>(true);
    ASSERT_EQ(services.size(), 1u);
    // The service must be persistent to outlive the scene that created it.
    EXPECT_TRUE(game.Scenes().IsPersistent(services[0]->GetObject()));
    // The world did not wait for it; the screens were handed the instance once it existed.
    EXPECT_EQ(Find("HUD/GameScreen/RestartButton").GetComponent<engine::ui::Button>()->ListenerCount(), 1u);
    EXPECT_EQ(Find("HUD/VictoryScreen/NextButton").GetComponent<engine::ui::Button>()->ListenerCount(), 2u);
}

TEST_F(LevelCompositionTest, ALevelLoadedFromTheBootSceneUsesTheBootsLevelService) {
    game.OpenScene("Scenes/Boot");
    LevelService* boot = game.Scenes().FindFirst<LevelService>();
    ASSERT_NE(boot, nullptr);
    // At 60 frames a second 150 frames are 2.5 s, which leaves half a second beyond the wait.
    game.Idle(150);  // the boot waits 2 s before it loads the first level
    ASSERT_EQ(game.Scenes().ActiveScene().Name(), "Arena");
    game.Idle(2);
    const auto services = game.Scenes().FindAll<LevelService>(true);
    ASSERT_EQ(services.size(), 1u);
    // Comparing with the pointer taken in the boot scene shows that the same instance survived the
    // load and that the level added none of its own.
    EXPECT_EQ(services[0], boot);
    EXPECT_NE(EntryPoint().World(), nullptr);
}

TEST_F(LevelCompositionTest, ALevelMissingEveryRequiredPartWritesOneErrorLineNamingThemAllAndBuildsNoWorld) {
    game.OpenScene("Scenes/Empty");
    // Several frames run so that an error repeated on each frame would show up as more than one
    // line.
    game.Idle(5);
    const auto errors = ErrorLines();
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    for (const char* type : {"HeroSettings", "GunMarker", "AimMarker", "BombLaunchPointMarker", "FinishPointMarker",
                             "HeightPointMarker", "AimHUDView", "ScreenService"})
        EXPECT_NE(errors[0].find(type), std::string::npos) << type << " is not named in: " << errors[0];
    // With required parts missing, the entry point stops before building anything, so both the
    // world and its groups stay null.
    EXPECT_EQ(EntryPoint().World(), nullptr);
    EXPECT_EQ(EntryPoint().Group(SystemType::Update), nullptr);
}

TEST_F(LevelCompositionTest, ALevelWithOnlyItsHudStillReloadsFromTheGameScreen) {
    game.OpenScene("Scenes/Bare");
    game.Idle(3);
    const auto errors = ErrorLines();
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    // This scene does have its screens, so the error must leave ScreenService out while still
    // naming the other seven parts.
    EXPECT_EQ(errors[0].find("ScreenService"), std::string::npos) << errors[0];
    for (const char* type : {"HeroSettings", "GunMarker", "AimMarker", "BombLaunchPointMarker", "FinishPointMarker",
                             "HeightPointMarker", "AimHUDView"})
        EXPECT_NE(errors[0].find(type), std::string::npos) << type << " is not named in: " << errors[0];
    EXPECT_EQ(EntryPoint().World(), nullptr);

    game.PressKey("R");
    // The reload loads the current level, the first of the build settings.
    EXPECT_EQ(game.Scenes().ActiveScene().Name(), "Arena");
    // The scene is already active after the key press, but this frame lets the level start before
    // its world is read. Seven entities then show a complete level.
    game.Idle(1);
    EXPECT_EQ(World().EntityCount(), 7);
}

// Tank1 lacks one part and Tank3 lacks two, yet each gets a single error line. Only Tank2 between
// them is complete.
TEST_F(LevelCompositionTest, ATankWithoutItsPartsIsLeftOutAndTheRestOfTheLevelPlays) {
    Open("BrokenTanks");
    const auto errors = ErrorLines();
    ASSERT_EQ(errors.size(), 2u) << ::testing::PrintToString(errors);
    EXPECT_NE(errors[0].find("Tanks/Tank1"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("ChineseTankView"), std::string::npos) << errors[0];
    // One line names every part a tank lacks.
    EXPECT_NE(errors[1].find("Tanks/Tank3"), std::string::npos) << errors[1];
    EXPECT_NE(errors[1].find("DestroyTankView"), std::string::npos) << errors[1];
    EXPECT_NE(errors[1].find("TargetMove"), std::string::npos) << errors[1];

    // A tank left out keeps -1 and uses up no entity number, so Tank2 takes the first tank number
    // although it stands second in the scene.
    EXPECT_EQ(Find("Tanks/Tank1").GetComponent<TankSettings>()->entity, -1);
    EXPECT_EQ(Find("Tanks/Tank2").GetComponent<TankSettings>()->entity, FirstTankEntity);
    EXPECT_EQ(Find("Tanks/Tank3").GetComponent<TankSettings>()->entity, -1);
    EXPECT_EQ(Get<c_CounterAllTanks>(CounterEntity).allTanks, 1);
    // The level's own four entities plus the single complete tank.
    EXPECT_EQ(World().EntityCount(), 5);

    // The one tank that plays is the whole battle: counting it destroyed wins the level.
    Get<c_CounterAllTanks>(CounterEntity).countDestroyedTanks = 1;
    game.Idle(1);
    EXPECT_TRUE(Find("HUD/VictoryScreen").ActiveSelf());
}

// First changes the camera state and drives a tank away, then reloads and checks that nothing of
// it is left.
TEST_F(LevelCompositionTest, AReloadBuildsTheLevelAfresh) {
    Open();
    StartBattle();
    game.Hold(30, 0.5f, 0.5f);
    game.Release();
    game.Idle(90);
    // These two assertions guard the test: without a changed state before the reload, the checks
    // after it would pass without proving anything.
    ASSERT_TRUE(CameraState().isChancge);
    const glm::vec3 tankStart(-10, 8, 30);
    ASSERT_GT(glm::distance(At("Tanks/Tank1").Position(), tankStart), 0.1f);

    game.PressKey("R");
    game.Idle(1);
    EXPECT_FALSE(CameraState().isChancge);
    EXPECT_EQ(ActiveCamera(), CameraName::Follow);
    EXPECT_EQ(World().EntityCount(), 7);
    EXPECT_EQ(ShellCount(), 0);
    // The tank is looked up again by path because the reload replaced the scene's objects; it must
    // stand where the scene places it, not where it had driven.
    ExpectNear(At("Tanks/Tank1").Position(), tankStart);
    ExpectNear(At("Aim").Position(), {0, 30, 0});
    EXPECT_EQ(Get<c_TankMove>(FirstTankEntity).timeLeft, 0.0f);
    EXPECT_TRUE(ErrorLines().empty()) << ::testing::PrintToString(ErrorLines());
}

}  // namespace
}  // namespace barrage::testing::systems
