// The level service over five tiny level scenes (tests/data/levels/progression): the boot, the
// progression and its loop, the stored progress and the analytics reports, and the loads it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Code/VantrelCodeSubmodule/Services/LevelBoot/LevelService.hpp"
#include "engine/analytics/AnalyticsSdk.hpp"
#include "engine/core/Time.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "tests/support/TestGame.hpp"

namespace barrage::testing {
namespace {

namespace fs = std::filesystem;
using Code::VantrelCodeSubmodule::Services::LevelBoot::LevelService;
using engine::analytics::AnalyticsCall;
using Lines = std::vector<std::string>;

// The source copy of the fixture stays unwritten: SetUp copies it into a temporary folder, because
// Build overwrites BuildSettings.json there.
const fs::path Fixture = fs::path(TEST_DATA_DIR) / "data/levels/progression";
// The boot waits 2 s of game time; a level load completes at the end of the frame it was asked in.
constexpr int BootFrames = 125;

// The two indexes count from zero while the total counts from one, so a first launch gives (0, 0,
// 1). Equal indexes mean the current level has already been started; (2, 1, 4) is a level reached
// but not yet started.
struct Progress {
    int current, previous, total;
    bool operator==(const Progress&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so a failed comparison prints (1, 1, 2)
// instead of raw bytes.
void PrintTo(const Progress& p, std::ostream* out) {
    *out << "(" << p.current << ", " << p.previous << ", " << p.total << ")";
}

// The data folder belongs to the test rather than to the game, so progress written by one launch
// is there for the next. `game` is declared after the folders and reset in TearDown, so the game
// ends while both folder objects still exist.
class LevelServiceTest : public ::testing::Test {
protected:
    TempFolder assets{"levels"};
    TempFolder data{"progress"};
    std::unique_ptr<TestGame> game;

    void SetUp() override { fs::copy(Fixture, assets.Path(), fs::copy_options::recursive); }
    void TearDown() override { game.reset(); }

    /// Replaces the fixture's build settings: the level scenes (by name under Scenes/) and the loop start.
    void Build(const std::vector<std::string>& scenes, int loopFirstLevelNumber) {
        // Started as an explicit array because a default json value is null, and an empty scene
        // list would then be written as null.
        nlohmann::json keys = nlohmann::json::array();
        for (const std::string& scene : scenes) keys.push_back("Scenes/" + scene);
        const nlohmann::json settings{
            {"format", 1},
            {"type", "BuildSettings"},
            {"fields", {{"levelLoopFirstLevelNumber", loopFirstLevelNumber}, {"Scenes", keys}}}};
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before a game is launched on the folder. Call Build before Launch.
        std::ofstream(assets.Path() / "BuildSettings.json") << settings.dump();
    }

    fs::path ProgressFile() const { return data.Path() / "progress.json"; }
    /// Writes progress as a earlier run of the game would have stored it.
    void Store(const Progress& p) {
        // Opened on the same file the game uses, and gone when the helper returns, so call this
        // before Launch. The helper returns void because ASSERT_TRUE needs that.
        engine::storage::KeyValueStore store(ProgressFile());
        store.SetInt(LevelService::CurrentLevelIndex, p.current);
        store.SetInt(LevelService::PreviousLevelIndex, p.previous);
        store.SetInt(LevelService::TotalLevelsPlayed, p.total);
        ASSERT_TRUE(store.Save());
    }
    /// What the store's file holds now; nothing when none of the three keys is there.
    std::optional<Progress> Stored() const {
        // A new store is opened on each call, so the answer comes from the file and not from the
        // running service's memory. Values gives the other side, and the two may differ: after a
        // first launch Values is (0, 0, 1) while the file has nothing.
        const engine::storage::KeyValueStore store(ProgressFile());
        // This one key decides for all three, which Store writes together.
        if (!store.HasKey(LevelService::CurrentLevelIndex)) return std::nullopt;
        return Progress{store.GetInt(LevelService::CurrentLevelIndex), store.GetInt(LevelService::PreviousLevelIndex),
                        store.GetInt(LevelService::TotalLevelsPlayed)};
    }

    /// Starts the game in its boot scene (build index 0); `bootFrames` frames follow.
    void Launch(int bootFrames = BootFrames) {
        // The new game is built before the assignment releases an old one, so a test that
        // relaunches calls Quit first; otherwise two games would briefly share the data folder.
        game = std::make_unique<TestGame>(assets.Path(), data.Path());
        // The read position belongs to the previous game's log and would skip the first lines of
        // the new one.
        _logRead = 0;
        game->OpenScene("Scenes/Boot");
        // The default of 125 frames is the 120 that make two seconds at 60 frames a second, plus
        // five to spare. Pass 0 to act before the first frame.
        game->Idle(bootFrames);
    }
    // Ending the game also makes the service store its progress, so Stored can change across this
    // call.
    void Quit() { game.reset(); }

    // Looked up afresh on each call, so tests need not hold a reference across scene loads or
    // relaunches. Throwing makes a missing service a reported test failure instead of a null
    // dereference.
    LevelService& Service() {
        auto* service = game->Scenes().FindFirst<LevelService>(true);
        if (!service) throw std::runtime_error("no level service");
        return *service;
    }
    Progress Values() { return {Service().CurrentIndex(), Service().PreviousIndex(), Service().GetLevelsPlayed()}; }
    std::string Level() { return game->Scenes().ActiveScene().Name(); }
    // One frame is enough because the load completes at the end of the frame that asked for it.
    // Tests that need several requests within one frame call the service directly.
    void Next() {
        Service().LoadNextScene();
        game->Idle(1);
    }
    void Reload() {
        Service().ReloadCurrentScene();
        game->Idle(1);
    }

    /// The analytics lines logged since the last call (or the game's start).
    Lines TakeAnalyticsLines() {
        // The position moves past lines that do not match as well, so no line is returned twice.
        // Tests call this just to drop earlier lines before the step they check.
        Lines lines;
        const auto& log = game->Log().Lines();
        // Searching backwards from position 0 can match only at the start of the text, which makes
        // this a prefix test.
        for (; _logRead < log.size(); ++_logRead)
            if (log[_logRead].text.rfind("Vantrel Analytics_", 0) == 0) lines.push_back(log[_logRead].text);
        return lines;
    }
    // Reads the whole log of the current game each time and leaves the analytics read position
    // alone, so error counts add up from the launch on.
    Lines ErrorLines() {
        Lines lines;
        for (const engine::LogLine& line : game->Log().Lines())
            if (line.level == engine::LogLevel::Error) lines.push_back(line.text);
        return lines;
    }
    int InfoLinesContaining(const std::string& text) {
        return static_cast<int>(
            std::count_if(game->Log().Lines().begin(), game->Log().Lines().end(), [&](const engine::LogLine& line) {
                return line.level == engine::LogLevel::Info && line.text.find(text) != std::string::npos;
            }));
    }
    /// A level service made inside the level scene that is open now (not the boot scene).
    LevelService& ServiceInLevel(const std::string& level) {
        // No frame runs in this helper, so the service it returns has not yet loaded its settings
        // or read the progress. Two tests depend on that moment.
        game = std::make_unique<TestGame>(assets.Path(), data.Path());
        _logRead = 0;
        game->OpenScene("Scenes/" + level);
        return game->Scenes().ActiveScene().CreateObject("LevelService").AddComponent<LevelService>();
    }

private:
    // Index of the first log line not yet read by TakeAnalyticsLines; it is valid only for the
    // current game's log.
    std::size_t _logRead = 0;
};

// The level text is the levels-played count, not the scene's number: after the loop, Level3 is
// reported as "6".
AnalyticsCall Started(const std::string& level) {
    return {AnalyticsCall::Kind::GameStarted, level, false, 0.0f, {}};
}
// A restart is expected as a finish with `completed` false.
AnalyticsCall Finished(bool completed, const std::string& level) {
    return {AnalyticsCall::Kind::GameFinished, level, completed, -1.0f, {}};
}

TEST_F(LevelServiceTest, TheWorkedSequenceFromAFreshInstallation) {
    // Launch: the first level, reported as a start of level 1; nothing is stored yet.
    Launch();
    EXPECT_EQ(Level(), "Level1");
    EXPECT_EQ(TakeAnalyticsLines(),
              (Lines{"Vantrel Analytics_ Initialized with ATT status -1.", "Vantrel Analytics_LevelStarted_1"}));
    EXPECT_EQ(Values(), (Progress{0, 0, 1}));
    EXPECT_EQ(Stored(), std::nullopt);

    // Defeat: the same level again, a restart; nothing changes.
    Reload();
    EXPECT_EQ(Level(), "Level1");
    EXPECT_EQ(TakeAnalyticsLines(), (Lines{"Vantrel Analytics_LevelRestart_1"}));
    EXPECT_EQ(Values(), (Progress{0, 0, 1}));
    EXPECT_EQ(Stored(), std::nullopt);

    // Victory: the next level, counted and stored.
    Next();
    EXPECT_EQ(Level(), "Level2");
    EXPECT_EQ(TakeAnalyticsLines(), (Lines{"Vantrel Analytics_LevelStarted_2"}));
    EXPECT_EQ(Values(), (Progress{1, 1, 2}));
    EXPECT_EQ(Stored(), (Progress{1, 1, 2}));

    // Each step raises all three values by one: (1, 1, 2) becomes (2, 2, 3), (3, 3, 4) and then
    // (4, 4, 5).
    for (int i = 0; i < 3; ++i) Next();
    EXPECT_EQ(Level(), "Level5");
    EXPECT_EQ(Values(), (Progress{4, 4, 5}));
    TakeAnalyticsLines();

    // After the last level play loops to the third.
    Next();
    // Only the index loops, back to 2; the count goes on from 5 to 6, so the report names level 6.
    EXPECT_EQ(Level(), "Level3");
    EXPECT_EQ(TakeAnalyticsLines(), (Lines{"Vantrel Analytics_LevelStarted_6"}));
    EXPECT_EQ(Stored(), (Progress{2, 2, 6}));

    // Quit and relaunch: the stored level again, a restart of level 6.
    Quit();
    EXPECT_EQ(Stored(), (Progress{2, 2, 6}));
    Launch();
    EXPECT_EQ(Level(), "Level3");
    EXPECT_EQ(TakeAnalyticsLines(),
              (Lines{"Vantrel Analytics_ Initialized with ATT status -1.", "Vantrel Analytics_LevelRestart_6"}));
    // The list holds the relaunch's single call and none from the first run. The stored indexes
    // are equal, so the launch counts as a restart and is sent as an uncompleted finish.
    EXPECT_EQ(engine::analytics::AnalyticsSdk::Calls(), (std::vector<AnalyticsCall>{Finished(false, "6")}));
}

TEST_F(LevelServiceTest, TheSdkHearsAStartForEveryNewLevelAndAnUncompletedFinishForARestart) {
    Launch();
    Reload();
    Next();
    EXPECT_EQ(engine::analytics::AnalyticsSdk::Calls(),
              (std::vector<AnalyticsCall>{Started("1"), Finished(false, "1"), Started("2")}));
}

// The parameter is the time scale; at half speed the same two seconds of game time take twice as
// many frames.
class BootWait : public LevelServiceTest, public ::testing::WithParamInterface<float> {};

TEST_P(BootWait, TheFirstLevelLoadsAfterTwoSecondsOfGameTime) {
    const float timeScale = GetParam();
    // With no frames run yet, the time scale applies to the whole wait.
    Launch(0);
    engine::Time::SetTimeScale(timeScale);
    // 120 frames at scale 1 and 240 at scale 0.5. The checks fall five frames either side, at 115
    // and 125 or at 235 and 245, so rounding in the summed frame times cannot decide the result.
    const int frames = static_cast<int>(2.0f / timeScale * 60.0f);
    game->Idle(frames - 5);
    EXPECT_EQ(Level(), "Boot");
    EXPECT_TRUE(engine::analytics::AnalyticsSdk::Calls().empty());
    game->Idle(10);
    EXPECT_EQ(Level(), "Level1");
}

INSTANTIATE_TEST_SUITE_P(TimeScales, BootWait, ::testing::Values(1.0f, 0.5f));

// `loopFirstLevelNumber` counts levels from one, `loopsTo` is an index from zero: loop level 3
// continues at index 2.
struct LoopCase {
    int scenes;
    int loopFirstLevelNumber;
    int loopsTo;
};

class Loop : public LevelServiceTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(Loop, AfterTheLastLevelPlayContinuesAtTheLoopStart) {
    const LoopCase c = GetParam();
    std::vector<std::string> scenes;
    for (int i = 1; i <= c.scenes; ++i) scenes.push_back("Level" + std::to_string(i));
    Build(scenes, c.loopFirstLevelNumber);
    // Puts the player on the last level, already started, with seven levels played, so one step
    // crosses the end of the list.
    Store({c.scenes - 1, c.scenes - 1, 7});
    Launch();
    ASSERT_EQ(Level(), scenes.back());
    TakeAnalyticsLines();

    Next();
    EXPECT_EQ(Level(), scenes[static_cast<std::size_t>(c.loopsTo)]);
    // The count rises to 8 even with a single level, where the index stays 0: playing the same
    // scene again through Next is a new level, not a restart.
    EXPECT_EQ(Values(), (Progress{c.loopsTo, c.loopsTo, 8}));
    EXPECT_EQ(Stored(), (Progress{c.loopsTo, c.loopsTo, 8}));
    EXPECT_EQ(TakeAnalyticsLines(), (Lines{"Vantrel Analytics_LevelStarted_8"}));
}

// A loop level of 0 or below continues at the second level, not the first.
INSTANTIATE_TEST_SUITE_P(Cases, Loop,
                         ::testing::Values(LoopCase{5, 3, 2}, LoopCase{5, 1, 0}, LoopCase{5, 0, 1}, LoopCase{5, -4, 1},
                                           LoopCase{1, 1, 0}));

TEST_F(LevelServiceTest, RestartsNeverStoreAnythingNorRaiseTheCount) {
    Store({3, 3, 9});
    Launch();
    ASSERT_EQ(Level(), "Level4");
    for (int i = 0; i < 3; ++i) Reload();
    EXPECT_EQ(Values(), (Progress{3, 3, 9}));
    EXPECT_EQ(Stored(), (Progress{3, 3, 9}));
    EXPECT_EQ(TakeAnalyticsLines().back(), "Vantrel Analytics_LevelRestart_9");
}

// Adding one to the largest int would overflow, which is undefined for signed values, so the count
// has to stop there. The indexes still move on from 1 to 2.
TEST_F(LevelServiceTest, ACountAtTheTopOfItsRangeStaysThereOnTheNextLevel) {
    constexpr int Top = std::numeric_limits<int>::max();
    Store({1, 1, Top});
    Launch();
    Next();
    EXPECT_EQ(Values(), (Progress{2, 2, Top}));
    EXPECT_EQ(Stored(), (Progress{2, 2, Top}));
    EXPECT_EQ(TakeAnalyticsLines().back(), "Vantrel Analytics_LevelStarted_" + std::to_string(Top));
}

TEST_F(LevelServiceTest, StoredValuesOfANewLevelNotYetStartedReportAStart) {
    Store({2, 1, 4});
    Launch();
    EXPECT_EQ(Level(), "Level3");
    EXPECT_EQ(TakeAnalyticsLines().back(), "Vantrel Analytics_LevelStarted_4");
    // The start brings the previous index up to the current one in memory and leaves the total at
    // 4, since this level was counted when it was reached.
    EXPECT_EQ(Values(), (Progress{2, 2, 4}));
    EXPECT_EQ(Stored(), (Progress{2, 1, 4}));  // the first start after a launch stores nothing by itself
}

TEST_F(LevelServiceTest, AServiceMadeInsideALevelReadsTheProgressButLoadsNothingUntilAsked) {
    Store({3, 3, 9});
    LevelService& service = ServiceInLevel("Level2");
    // Sixty frames longer than a boot needs, so a load begun by a boot wait would have shown by
    // now.
    game->Idle(BootFrames + 60);
    EXPECT_EQ(Level(), "Level2");
    EXPECT_EQ(service.GetLevelsPlayed(), 9);
    EXPECT_TRUE(engine::analytics::AnalyticsSdk::Calls().empty());
    EXPECT_EQ(TakeAnalyticsLines(), Lines{});

    Next();
    // The step is taken from the stored index 3 to 4, not from the open scene, which would have
    // given Level3.
    EXPECT_EQ(Level(), "Level5");
    EXPECT_EQ(Values(), (Progress{4, 4, 10}));
}

TEST_F(LevelServiceTest, ALoadAskedForWhileAnotherIsUnderWayIsIgnoredWithOneInformationLine) {
    Launch();
    // Three requests with no frame between them. The first wins, and the other two must leave the
    // indexes and the count untouched, so the total is 2 and not 3.
    Service().LoadNextScene();
    Service().LoadNextScene();
    Service().ReloadCurrentScene();
    game->Idle(2);
    EXPECT_EQ(Level(), "Level2");
    EXPECT_EQ(Values(), (Progress{1, 1, 2}));
    EXPECT_EQ(InfoLinesContaining("LoadNextScene ignored: a level load is already under way."), 1);
    EXPECT_EQ(InfoLinesContaining("ReloadCurrentScene ignored: a level load is already under way."), 1);
    EXPECT_TRUE(ErrorLines().empty());
    // Once the load has completed the next one goes ahead.
    Next();
    EXPECT_EQ(Level(), "Level3");
}

TEST_F(LevelServiceTest, ALoadAskedForBeforeTheSettingsHaveLoadedIsIgnoredWithAnErrorLine) {
    LevelService& service = ServiceInLevel("Level2");
    service.ReloadCurrentScene();
    service.LoadNextScene();
    game->Idle(3);
    EXPECT_EQ(Level(), "Level2");
    const Lines errors = ErrorLines();
    ASSERT_EQ(errors.size(), 2u) << ::testing::PrintToString(errors);
    EXPECT_NE(errors[0].find("ReloadCurrentScene ignored"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("LoadNextScene ignored"), std::string::npos) << errors[1];
    // The values of a service with nothing stored. A previous index of -1 matches no level, so the
    // first level counts as not yet started.
    EXPECT_EQ(Values(), (Progress{0, -1, 1}));

    Next();
    EXPECT_EQ(Level(), "Level2");  // index 1, now that the settings are there
}

// `loads` is the scene expected once the stored index has been found outside the level list.
struct StoredIndexCase {
    int storedIndex;
    int loopFirstLevelNumber;
    std::string loads;
};

class StoredIndexOutside : public LevelServiceTest, public ::testing::WithParamInterface<StoredIndexCase> {};

TEST_P(StoredIndexOutside, FallsBackToTheLoopStartOrTheFirstLevelWithAnErrorLine) {
    const StoredIndexCase c = GetParam();
    // Five levels make 0 to 4 the valid indexes, so 5 is the first one past the end. Loop level 9
    // is outside the list too, which leaves Level1 as the last resort.
    Build({"Level1", "Level2", "Level3", "Level4", "Level5"}, c.loopFirstLevelNumber);
    // In the case with stored index -1 both stored indexes are equal, yet a start is still
    // expected, so the choice between start and restart cannot rest on the stored pair alone.
    Store({c.storedIndex, -1, 4});
    Launch();
    EXPECT_EQ(Level(), c.loads);
    const Lines errors = ErrorLines();
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    EXPECT_NE(errors[0].find(std::to_string(c.storedIndex)), std::string::npos) << errors[0];
    EXPECT_EQ(TakeAnalyticsLines().back(), "Vantrel Analytics_LevelStarted_4");
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredIndexOutside,
                         ::testing::Values(StoredIndexCase{7, 3, "Level3"}, StoredIndexCase{5, 3, "Level3"},
                                           StoredIndexCase{-1, 2, "Level2"}, StoredIndexCase{7, 9, "Level1"}));

TEST_F(LevelServiceTest, AServiceGoneBeforeItReadTheProgressDoesNotWriteOverIt) {
    Store({3, 3, 9});
    LevelService& service = ServiceInLevel("Level2");
    // No frame has run, so the service still holds its initial values; storing them on the way out
    // would replace (3, 3, 9).
    game->Scenes().DestroyImmediate(service.GetObject());
    game->Idle(3);
    Quit();
    EXPECT_EQ(Stored(), (Progress{3, 3, 9}));
}

TEST_F(LevelServiceTest, TheServiceStoresTheProgressOnceMoreWhenTheGameEnds) {
    Launch();
    Quit();
    // The file has no progress while this first level runs, as the worked sequence checks, so
    // these values can only come from the shutdown.
    EXPECT_EQ(Stored(), (Progress{0, 0, 1}));
}

TEST_F(LevelServiceTest, ARefusedSceneFileLeavesThePlayerWhereTheyWereWithNothingStoredOrReported) {
    Build({"Level1", "Refused", "Level3"}, 1);
    Launch();
    ASSERT_EQ(Level(), "Level1");
    TakeAnalyticsLines();
    const auto callsBefore = engine::analytics::AnalyticsSdk::Calls().size();

    // The second attempt shows that a failed load clears the loading state: were it still set, the
    // request would be ignored with an information line, and there would be one error instead of
    // two.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        Next();
        game->Idle(2);
        EXPECT_EQ(Level(), "Level1");
        EXPECT_EQ(Values(), (Progress{0, 0, 1}));
        EXPECT_FALSE(Service().IsLoading());
    }
    EXPECT_EQ(Stored(), std::nullopt);
    EXPECT_EQ(TakeAnalyticsLines(), Lines{});
    EXPECT_EQ(engine::analytics::AnalyticsSdk::Calls().size(), callsBefore);
    EXPECT_EQ(ErrorLines().size(), 2u) << ::testing::PrintToString(ErrorLines());
}

TEST_F(LevelServiceTest, ARefusedCurrentLevelKeepsTheBootSceneAndLeavesTheLevelUnstarted) {
    Build({"Level1", "Refused", "Level3"}, 1);
    Store({1, 0, 2});
    Launch();
    EXPECT_EQ(Level(), "Boot");
    // The previous index stays at 0, so the level still counts as not started.
    EXPECT_EQ(Values(), (Progress{1, 0, 2}));
    EXPECT_TRUE(engine::analytics::AnalyticsSdk::Calls().empty());
    EXPECT_FALSE(Service().IsLoading());
}

TEST_F(LevelServiceTest, AServiceDestroyedDuringTheBootWaitLoadsNoLevel) {
    // Thirty frames is a quarter of the wait; the further 125 after the destruction run well past
    // the point where the load would have come.
    Launch(30);
    game->Scenes().DestroyImmediate(Service().GetObject());
    game->Idle(BootFrames);
    EXPECT_EQ(Level(), "Boot");
    EXPECT_TRUE(engine::analytics::AnalyticsSdk::Calls().empty());
    EXPECT_TRUE(ErrorLines().empty()) << ::testing::PrintToString(ErrorLines());
}

}  // namespace
}  // namespace barrage::testing
