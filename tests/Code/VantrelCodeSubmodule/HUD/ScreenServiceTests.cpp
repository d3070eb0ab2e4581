// The screen service and the HUD screens over a HUD made in code, with a level service that records
// what the screens ask of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Code/VantrelCodeSubmodule/HUD/ScreenService.hpp"
#include "Code/VantrelCodeSubmodule/HUD/Screens/DefeatScreen.hpp"
#include "Code/VantrelCodeSubmodule/HUD/Screens/GameScreen.hpp"
#include "Code/VantrelCodeSubmodule/HUD/Screens/LevelNumberLabel.hpp"
#include "Code/VantrelCodeSubmodule/HUD/Screens/VictoryScreen.hpp"
#include "Code/VantrelCodeSubmodule/Services/LevelBoot/ILevelService.hpp"
#include "engine/analytics/AnalyticsSdk.hpp"
#include "engine/core/Errors.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/HudElements.hpp"
#include "tests/support/TestGame.hpp"

namespace barrage::testing {
namespace {

using Code::VantrelCodeSubmodule::HUD::LevelServiceRef;
using Code::VantrelCodeSubmodule::HUD::ScreenService;
using Code::VantrelCodeSubmodule::HUD::Screens::DefeatScreen;
using Code::VantrelCodeSubmodule::HUD::Screens::GameScreen;
using Code::VantrelCodeSubmodule::HUD::Screens::LevelNumberLabel;
using Code::VantrelCodeSubmodule::HUD::Screens::VictoryScreen;
using Calls = std::vector<std::string>;

/// Records the screens' requests; the next level raises the count, as the real service's completed
/// load would.
class RecordingLevelService final : public engine::Component,
                                    public Code::VantrelCodeSubmodule::Services::LevelBoot::ILevelService {
public:
    // Kept in the order the requests arrive. Tests compare the whole list, so a wrong order or an
    // unwanted request fails them.
    Calls calls;
    int levelsPlayed = 4;

    int GetLevelsPlayed() override {
        // The query is recorded too, which lets a test see whether the count was asked for before
        // or after a load.
        calls.push_back("GetLevelsPlayed");
        return levelsPlayed;
    }
    void ReloadCurrentScene() override { calls.push_back("ReloadCurrentScene"); }
    void LoadNextScene() override {
        calls.push_back("LoadNextScene");
        ++levelsPlayed;
    }
};

// Holds a HUD root with the screen service on it and no screens yet. A test adds its screens first
// and then calls Initialise, which wires and registers the ones it finds; the helpers look objects
// up by their path under the root.
class ScreenServiceTest : public ::testing::Test {
protected:
    TestGame game;
    engine::Scene& scene = game.Scenes().CreateScene("Hud");
    RecordingLevelService& levels = scene.CreateObject("Levels").AddComponent<RecordingLevelService>();
    engine::SceneObject& root = scene.CreateObject("HUD");
    ScreenService& service = root.AddComponent<ScreenService>();

    /// A screen object under the HUD root with a button child named `button`.
    template <class Screen>
    engine::SceneObject& AddScreen(const std::string& name, const std::string& button, bool active) {
        engine::SceneObject& object = scene.CreateObject(name, &root.GetTransform());
        // Set before the screen component is added, so a hidden screen starts out on an inactive
        // object, as the wiring tests need.
        object.SetActive(active);
        object.AddComponent<Screen>();
        // An empty name makes no button, which gives tests a screen that lacks one.
        if (!button.empty()) scene.CreateObject(button, &object.GetTransform()).AddComponent<engine::ui::Button>();
        return object;
    }
    /// The HUD of a level: the game screen shown, victory and defeat hidden.
    void MakeLevelHud() {
        AddScreen<GameScreen>("GameScreen", "RestartButton", true);
        AddScreen<VictoryScreen>("VictoryScreen", "NextButton", false);
        AddScreen<DefeatScreen>("DefeatScreen", "RetryButton", false);
    }
    // The same object is passed twice because it is both an engine component and the level service
    // interface.
    void Initialise() { service.Initialise(LevelServiceRef(levels, levels)); }

    // The result is dereferenced unchecked, so the screen must exist and still be under the HUD
    // root. Inactive objects are found as well, which the checks on hidden screens depend on.
    engine::SceneObject& Screen(const std::string& name) { return *game.Scenes().FindByPath("HUD/" + name); }
    engine::ui::Button& Button(const std::string& path) {
        return *game.Scenes().FindByPath("HUD/" + path)->GetComponent<engine::ui::Button>();
    }
    bool Shown(const std::string& name) { return Screen(name).ActiveSelf(); }
};

TEST_F(ScreenServiceTest, ShowingTheVictoryLeavesItTheOnlySwitchableScreenShownBesideTheGameScreen) {
    MakeLevelHud();
    Initialise();
    // Switched on by hand so that showing the victory has something to hide.
    Screen("DefeatScreen").SetActive(true);
    service.ShowScreen<VictoryScreen>();
    EXPECT_TRUE(Shown("VictoryScreen"));
    EXPECT_FALSE(Shown("DefeatScreen"));
    EXPECT_TRUE(Shown("GameScreen"));
    service.HideScreens();
    EXPECT_FALSE(Shown("VictoryScreen"));
    EXPECT_TRUE(Shown("GameScreen"));
}

TEST_F(ScreenServiceTest, InitialiseChangesNoVisibilityAndWiresScreensOnInactiveObjectsToo) {
    MakeLevelHud();
    Initialise();
    EXPECT_TRUE(Shown("GameScreen"));
    EXPECT_FALSE(Shown("VictoryScreen"));
    EXPECT_FALSE(Shown("DefeatScreen"));
    EXPECT_EQ(Button("GameScreen/RestartButton").ListenerCount(), 1u);
    // Two listeners here against one on the other buttons: a click on this one both loads the next
    // level and reports the finished one.
    EXPECT_EQ(Button("VictoryScreen/NextButton").ListenerCount(), 2u);
    EXPECT_EQ(Button("DefeatScreen/RetryButton").ListenerCount(), 1u);
    // Wiring the screens must not itself ask anything of the level service.
    EXPECT_TRUE(levels.calls.empty());
}

TEST_F(ScreenServiceTest, EveryShowOfAScreenPopsItInAgain) {
    MakeLevelHud();
    Initialise();
    service.ShowScreen<DefeatScreen>();
    EXPECT_EQ(Screen("DefeatScreen").GetTransform().LocalScale(), glm::vec3(0.75f));
    // Long enough for the pop-in to grow from 0.75 to full size. The second show comes while the
    // screen is still visible and must start again from 0.75.
    game.Idle(30);
    EXPECT_EQ(Screen("DefeatScreen").GetTransform().LocalScale(), glm::vec3(1.0f));
    service.ShowScreen<DefeatScreen>();
    EXPECT_EQ(Screen("DefeatScreen").GetTransform().LocalScale(), glm::vec3(0.75f));
}

TEST_F(ScreenServiceTest, TheGameScreensButtonAndTheRKeyReloadTheLevelWhileItIsShown) {
    MakeLevelHud();
    Initialise();
    game.Click("RestartButton");
    EXPECT_EQ(levels.calls, (Calls{"ReloadCurrentScene"}));
    game.PressKey("R");
    EXPECT_EQ(levels.calls, (Calls{"ReloadCurrentScene", "ReloadCurrentScene"}));
    // Idle frames after the key press add no further call, so one press reloads once and not on
    // every frame.
    game.Idle(3);
    EXPECT_EQ(levels.calls.size(), 2u);

    Screen("GameScreen").SetActive(false);
    // With the screen's object inactive the key is ignored, and the count stays at 2.
    game.PressKey("R");
    EXPECT_EQ(levels.calls.size(), 2u);
}

TEST_F(ScreenServiceTest, TheDefeatButtonReloadsTheLevel) {
    MakeLevelHud();
    Initialise();
    service.ShowScreen<DefeatScreen>();
    game.Click("RetryButton");
    EXPECT_EQ(levels.calls, (Calls{"ReloadCurrentScene"}));
}

TEST_F(ScreenServiceTest, TheVictoryButtonStartsTheNextLevelThenReportsTheCountItThenGives) {
    MakeLevelHud();
    Initialise();
    service.ShowScreen<VictoryScreen>();
    // Created after the show, so it holds only what the click logs.
    engine::LogCapture log;
    game.Click("NextButton");
    // The order decides the number reported. The load raises the count from 4 to 5 and the query
    // then reads 5; asked first, it would have read 4.
    EXPECT_EQ(levels.calls, (Calls{"LoadNextScene", "GetLevelsPlayed"}));
    EXPECT_TRUE(log.Contains("Vantrel Analytics_LevelComplete_5"));
    const auto& calls = engine::analytics::AnalyticsSdk::Calls();
    // An ASSERT, because the checks below read the first entry.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, engine::analytics::AnalyticsCall::Kind::GameFinished);
    EXPECT_TRUE(calls[0].completed);
    EXPECT_EQ(calls[0].score, -1.0f);
    EXPECT_EQ(calls[0].levelNumber, "5");
}

// The recording service loads nothing, as when the next level's file is refused: the player is still
// on the victory screen, and a second click must try the load again without reporting the level twice.
TEST_F(ScreenServiceTest, TheVictoryButtonRetriesTheLoadWhenClickedAgainButReportsTheLevelOnce) {
    MakeLevelHud();
    Initialise();
    service.ShowScreen<VictoryScreen>();
    engine::LogCapture log;
    game.Click("NextButton");
    game.Click("NextButton");
    // The second click adds a load but no further query or report.
    EXPECT_EQ(levels.calls, (Calls{"LoadNextScene", "GetLevelsPlayed", "LoadNextScene"}));
    EXPECT_EQ(engine::analytics::AnalyticsSdk::Calls().size(), 1u);

    // Showing the screen again does not lift the mark that the level was reported: the next click
    // loads once more, and the analytics still hold one call.
    service.ShowScreen<VictoryScreen>();
    game.Click("NextButton");
    EXPECT_EQ(levels.calls.back(), "LoadNextScene");
    EXPECT_EQ(engine::analytics::AnalyticsSdk::Calls().size(), 1u);
}

TEST_F(ScreenServiceTest, ATimedShowHidesTheScreenAgainAfterItsGameTime) {
    MakeLevelHud();
    Initialise();
    Screen("DefeatScreen").SetActive(true);
    const auto shown = service.ShowScreen<VictoryScreen>(1500);
    EXPECT_TRUE(Shown("VictoryScreen"));
    EXPECT_FALSE(Shown("DefeatScreen"));
    // 1500 ms is 90 frames at 60 a second, so the checks after 85 and then 95 frames fall on
    // either side of the end.
    game.Idle(85);
    EXPECT_TRUE(Shown("VictoryScreen"));
    EXPECT_FALSE(shown.IsCompleted());
    game.Idle(10);
    EXPECT_FALSE(Shown("VictoryScreen"));
    EXPECT_TRUE(shown.IsCompleted());
    // Checked separately so that a show which ended in an error would not pass for a finished one.
    EXPECT_FALSE(shown.IsFaulted());
}

TEST_F(ScreenServiceTest, ATimedShowWhoseServiceGoesEndsCancelledWithoutHidingTheScreen) {
    MakeLevelHud();
    Initialise();
    // Moved out from under the HUD root so that it outlives the service's object.
    Screen("VictoryScreen").GetTransform().SetParent(nullptr);
    const auto shown = service.ShowScreen<VictoryScreen>(1500);
    game.Idle(30);
    // Destroys the service 30 frames into the show, well before its time is up, and the show must
    // already be cancelled on the next line.
    game.Scenes().DestroyImmediate(root);
    EXPECT_TRUE(shown.IsCancelled());
    // Makes 130 frames since the show began, past its 1500 ms, so a timer still running would have
    // hidden the screen by now.
    game.Idle(100);
    // Looked up without the "HUD/" prefix because the screen is now a root, which is also why the
    // Shown helper cannot be used.
    EXPECT_TRUE(game.Scenes().FindByPath("VictoryScreen")->ActiveSelf());
    EXPECT_EQ(game.Log().CountErrors(), 0);
}

TEST_F(ScreenServiceTest, AScreenWithoutAButtonStopsTheInitialisationBeforeTheScreensAfterIt) {
    AddScreen<GameScreen>("GameScreen", "RestartButton", true);
    // Made between the other two, so the failure falls in the middle: the game screen before it is
    // wired, and the defeat screen after it is never reached.
    AddScreen<VictoryScreen>("VictoryScreen", "", false);
    AddScreen<DefeatScreen>("DefeatScreen", "RetryButton", false);
    EXPECT_THROW(Initialise(), engine::MissingReferenceError);
    EXPECT_EQ(Button("GameScreen/RestartButton").ListenerCount(), 1u);
    EXPECT_EQ(Button("DefeatScreen/RetryButton").ListenerCount(), 0u);
    // Not wired also means not registered. After the failed Initialise the request throws, whereas
    // one made before any Initialise is kept for later.
    EXPECT_THROW(service.ShowScreen<DefeatScreen>(), engine::KeyNotFoundError);
}

TEST_F(ScreenServiceTest, TwoScreensOfOneClassFailTheRegistration) {
    MakeLevelHud();
    // Screens are registered by class, so a different object name does not prevent the clash.
    AddScreen<VictoryScreen>("SecondVictory", "SecondNext", false);
    EXPECT_THROW(Initialise(), engine::DuplicateKeyError);
}

TEST_F(ScreenServiceTest, ShowingAScreenThatIsNotRegisteredFailsAfterHidingTheOthers) {
    AddScreen<GameScreen>("GameScreen", "RestartButton", true);
    // Active from the start, so the test can see it being hidden. The hiding comes before the
    // lookup that fails, and the failed call leaves neither screen it could switch to on view.
    AddScreen<VictoryScreen>("VictoryScreen", "NextButton", true);
    Initialise();
    EXPECT_THROW(service.ShowScreen<DefeatScreen>(), engine::KeyNotFoundError);
    EXPECT_FALSE(Shown("VictoryScreen"));
    EXPECT_TRUE(Shown("GameScreen"));
}

TEST_F(ScreenServiceTest, AShowAskedBeforeInitialiseIsMadeByInitialiseAndTheLastRequestWins) {
    MakeLevelHud();
    EXPECT_NO_THROW(service.ShowScreen<DefeatScreen>());
    EXPECT_NO_THROW(service.ShowScreen<VictoryScreen>());
    // Nothing is shown yet; the service only remembers the request. The later one replaces the
    // earlier, so Initialise shows the victory and not the defeat.
    EXPECT_FALSE(Shown("VictoryScreen"));
    EXPECT_FALSE(Shown("DefeatScreen"));

    Initialise();
    EXPECT_TRUE(Shown("VictoryScreen"));
    EXPECT_FALSE(Shown("DefeatScreen"));
    EXPECT_TRUE(Shown("GameScreen"));
}

TEST_F(ScreenServiceTest, AScreenTakenDownRemovesItsButtonsHandlers) {
    engine::SceneObject& defeat = AddScreen<DefeatScreen>("DefeatScreen", "", true);
    // The button goes on the screen's own object instead of a child, so this also shows that
    // Initialise finds one there.
    defeat.AddComponent<engine::ui::Button>();
    Initialise();
    ASSERT_EQ(defeat.GetComponent<engine::ui::Button>()->ListenerCount(), 1u);
    // Only the screen component is destroyed. Its object and button live on, so the listeners left
    // behind can still be counted.
    game.Scenes().Destroy(*defeat.GetComponent<DefeatScreen>());
    // Gives the destroy a frame to take effect before the count is read.
    game.Idle(1);
    EXPECT_EQ(defeat.GetComponent<engine::ui::Button>()->ListenerCount(), 0u);
}

TEST_F(ScreenServiceTest, TheLevelLabelShowsTheLevelServicesCount) {
    MakeLevelHud();
    engine::SceneObject& label = scene.CreateObject("LevelLabel", &Screen("GameScreen").GetTransform());
    auto& text = label.AddComponent<engine::ui::HudText>();
    // Sits on the same object as the text it fills. No level name is set here, so the label shows
    // the number alone.
    label.AddComponent<LevelNumberLabel>();
    Initialise();
    game.Idle(1);
    EXPECT_EQ(text.text, "Level 4");
    // Changed without telling the label. One frame later the text has followed, so the label asks
    // the service again instead of keeping the first answer.
    levels.levelsPlayed = 12;
    game.Idle(1);
    EXPECT_EQ(text.text, "Level 12");
}

}  // namespace
}  // namespace barrage::testing
