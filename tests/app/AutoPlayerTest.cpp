// The autoplay bot: its model of the shot rules against the game's, its aiming helpers, and a whole
// level played in process with its counts checked against the scene.
#include <gtest/gtest.h>

#include "app/AutoPlayer.hpp"
#include "support/TestGame.hpp"

namespace barrage::testing {
namespace {

constexpr float Dt = 1.0f / 60.0f;

/// Frames of a hold of `frames` frames and its release, through the clock; true when the release fired.
bool HoldAndRelease(app::ShotClock& clock, int frames) {
    for (int i = 0; i < frames; ++i) clock.Step(Dt, true, false);
    return clock.Step(Dt, false, true);
}
void Idle(app::ShotClock& clock, int frames) {
    for (int i = 0; i < frames; ++i) clock.Step(Dt, false, false);
}

TEST(ShotClockTest, FollowsTheShotRules) {
    // Hold time 2 s, reload 1.5 s, 60 frames a second.
    app::ShotClock fresh(2.0f, 1.5f);
    Idle(fresh, 10);
    EXPECT_FALSE(HoldAndRelease(fresh, 1)) << "the first hold never fires, however short";
    app::ShotClock clock(2.0f, 1.5f);
    EXPECT_FALSE(HoldAndRelease(clock, 200)) << "nor however long";
    Idle(clock, 10);
    EXPECT_TRUE(HoldAndRelease(clock, 60)) << "a one-second hold with the gun loaded fires";
    Idle(clock, 30);
    EXPECT_FALSE(HoldAndRelease(clock, 30)) << "still reloading";
    Idle(clock, 120);
    EXPECT_FALSE(HoldAndRelease(clock, 180)) << "a three-second hold is too long";
    EXPECT_TRUE(HoldAndRelease(clock, 5)) << "the release re-armed the hold clock";
}

TEST(ShotClockTest, ForeseesItsOwnNextRelease) {
    app::ShotClock clock(1.5f, 1.1f);
    HoldAndRelease(clock, 1);
    int shots = 0;
    for (int frame = 0; frame < 400; ++frame) {
        const bool held = frame % 100 < 70;
        const bool release = frame % 100 == 70;
        const bool foreseen = clock.WouldFire(Dt);
        const bool fired = clock.Step(Dt, held, release);
        EXPECT_EQ(fired, release && foreseen) << "frame " << frame;
        shots += fired;
    }
    EXPECT_EQ(shots, 4);
}

int ShellsInLevel(TestGame& game) {
    int shells = 0;
    for (const engine::SceneObject* root : game.Scenes().ActiveScene().Roots()) shells += root->Name() == "Shell";
    return shells;
}

// The game's own shot timer decides; the bot's model must say the same for every release it makes,
// holds too long and too short, loaded and reloading, included.
TEST(ShotClockTest, AgreesWithTheGameOnEveryRelease) {
    TestGame game;
    game.OpenScene("Scenes/Level01");
    game.Idle(5);
    game.Hold(1);
    game.Release();  // the tap: the battle starts
    app::ShotClock clock(1.5f, 1.1f);
    const int holds[] = {3, 20, 89, 90, 91, 95, 10, 30, 60, 120, 1, 45};
    const int gaps[] = {0, 5, 80, 30, 70, 2, 66, 10, 90, 40, 64, 0};
    int fired = 0;
    for (std::size_t i = 0; i < std::size(holds); ++i) {
        for (int f = 0; f < gaps[i]; ++f) {
            clock.Step(Dt, false, false);
            game.Idle(1);
        }
        for (int f = 0; f < holds[i]; ++f) {
            clock.Step(Dt, true, false);
            game.Hold(1);
        }
        fired += clock.Step(Dt, false, true);
        game.Release();
        EXPECT_EQ(ShellsInLevel(game), fired) << "after hold " << i << " of " << holds[i] << " frames";
    }
    EXPECT_GE(fired, 3);
}

TEST(MotionEstimateTest, MeasuresGroundVelocityOverItsWindow) {
    app::MotionEstimate motion;
    EXPECT_EQ(motion.Velocity(Dt), glm::vec3(0.0f));
    for (int i = 0; i < 30; ++i) motion.Add(glm::vec3(1.0f + 0.02f * i, 8.0f + 0.1f * i, 5.0f - 0.04f * i));
    const glm::vec3 v = motion.Velocity(Dt);
    EXPECT_NEAR(v.x, 1.2f, 1e-3f);
    EXPECT_NEAR(v.z, -2.4f, 1e-3f);
    EXPECT_EQ(v.y, 0.0f) << "height is not ground motion";

    // Only the last frames count: a tank that stopped reads as standing once the window has passed.
    for (std::size_t i = 0; i < app::MotionEstimate::Window; ++i) motion.Add(glm::vec3(3.0f, 8.0f, 0.0f));
    EXPECT_EQ(motion.Velocity(Dt), glm::vec3(0.0f));
}

TEST(AxesTowardTest, ReachesANearTargetExactlyAndLimitsAFarOne) {
    const float speed = 30.0f;
    const glm::vec3 aim(1.0f, 7.6f, 2.0f);
    const glm::vec2 near = app::AxesToward(aim, glm::vec3(1.3f, 0.0f, 1.6f), speed, Dt, 2.0f);
    // The aim moves by axis x speed x dt on world x and z.
    EXPECT_NEAR(aim.x + near.x * speed * Dt, 1.3f, 1e-5f);
    EXPECT_NEAR(aim.z + near.y * speed * Dt, 1.6f, 1e-5f);

    const glm::vec2 far = app::AxesToward(aim, glm::vec3(-29.0f, 0.0f, 17.0f), speed, Dt, 2.0f);
    EXPECT_FLOAT_EQ(far.x, -2.0f);
    EXPECT_FLOAT_EQ(far.y, 1.0f) << "the direction is kept";
}

TEST(FormatResultsTest, AlignsEveryColumnUnderItsHeading) {
    const std::string table =
        app::FormatResults({{1, "Level01", "won", 261, 2, 1, "Vantrel Analytics_LevelStarted_1"},
                            {12, "LongSceneName", "lost", 10450, 17, 3, "Vantrel Analytics_LevelRestart_12"}});
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = table.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(table.substr(start, end - start));
    ASSERT_EQ(lines.size(), 3u) << table;
    const std::vector<std::string> headings{"level", "scene", "result", "frames", "shots", "hits", "analytics"};
    const std::vector<std::vector<std::string>> cells{
        {"1", "Level01", "won", "261", "2", "1", "Vantrel Analytics_LevelStarted_1"},
        {"12", "LongSceneName", "lost", "10450", "17", "3", "Vantrel Analytics_LevelRestart_12"}};
    std::size_t column = 0;
    for (std::size_t i = 0; i < headings.size(); ++i) {
        column = lines[0].find(headings[i], column);
        ASSERT_NE(column, std::string::npos) << headings[i];
        for (std::size_t row = 0; row < cells.size(); ++row)
            EXPECT_EQ(lines[row + 1].compare(column, cells[row][i].size(), cells[row][i]), 0)
                << "row " << row << " column " << headings[i] << ":\n"
                << table;
    }
}

// Level01 opened on its own (the level service comes from its template), played by the bot frame by
// frame. Its shots are the shells in the scene, and its one hit the one tank.
TEST(AutoPlayerTest, WinsLevel01AndCountsWhatTheSceneShows) {
    TestGame game;
    game.OpenScene("Scenes/Level01");
    app::AutoPlayer bot(game.Scenes(), Dt);
    int shells = 0;
    for (int frame = 0; frame < 3600 && bot.Ended().empty(); ++frame) {
        if (game.Scenes().ActiveScene().Name() == "Level01") shells = ShellsInLevel(game);
        game.Run(1, bot.NextFrame());
    }
    ASSERT_EQ(bot.Ended().size(), 1u);
    const app::LevelResult& level = bot.Ended().front();
    EXPECT_EQ(level.result, "won");
    EXPECT_EQ(level.scene, "Level01");
    EXPECT_EQ(level.level, 1);
    EXPECT_EQ(level.hits, 1);
    EXPECT_EQ(level.shots, shells);
    EXPECT_GE(level.shots, 1);
    EXPECT_GT(level.frames, 0);
    EXPECT_EQ(game.Log().Lines().back().text, "Vantrel Analytics_LevelStarted_2")
        << "the bot pressed the victory screen's button";
}

}  // namespace
}  // namespace barrage::testing
