// The autoplay bot's habits at a skill, and its judgement of whether a shell clears the obstacles.
#include <gtest/gtest.h>

#include "app/PlayerHabits.hpp"
#include "app/ShotPath.hpp"

namespace barrage::testing {
namespace {

constexpr float Dt = 1.0f / 60.0f;

TEST(PlayerHabitsTest, TheFullSkillIsThePerfectPlayerWithNoHabitAtAll) {
    // 1.5 is included to show that a skill above 1 counts as the full skill.
    for (const float skill : {1.0f, 1.5f}) {
        app::PlayerHabits habits(skill, 42);
        EXPECT_TRUE(habits.Perfect());
        // Repeated over many shots, so that a habit which shows up only now and then would still
        // be noticed.
        for (int shot = 0; shot < 50; ++shot) {
            habits.NewShot();
            EXPECT_EQ(habits.ReactionFrames(Dt), 0);
            EXPECT_EQ(habits.AimError(3.0f), glm::vec3(0.0f));
            EXPECT_FALSE(habits.HoldsTooLong());
        }
        EXPECT_EQ(habits.MaxAxis(2.0f), 2.0f);
        EXPECT_EQ(habits.TightFraction(0.15f), 0.15f);
    }
}

TEST(PlayerHabitsTest, TheSameSeedPlaysTheSameHabitsAndAnotherSeedOthers) {
    app::PlayerHabits a(0.5f, 7), b(0.5f, 7), c(0.5f, 8);
    bool differs = false;
    for (int shot = 0; shot < 20; ++shot) {
        a.NewShot();
        b.NewShot();
        c.NewShot();
        // Kept in a variable so that a draws a reaction once per round, as b does. A second call
        // could move a's random sequence ahead of b's and break the next round's comparisons.
        const int reaction = a.ReactionFrames(Dt);
        EXPECT_EQ(reaction, b.ReactionFrames(Dt));
        EXPECT_EQ(a.AimError(2.0f), b.AimError(2.0f));
        EXPECT_EQ(a.HoldsTooLong(), b.HoldsTooLong());
        // One difference in any round is enough, and once it is found the short circuit stops
        // asking c. Here a.AimError is asked more often than b's, so the test also relies on
        // AimError giving the same answer throughout a shot without drawing again.
        differs = differs || a.AimError(2.0f) != c.AimError(2.0f) || reaction != c.ReactionFrames(Dt);
    }
    EXPECT_TRUE(differs);
}

TEST(PlayerHabitsTest, AimErrorGrowsWithTheTanksSpeedAndFallsWithSkill) {
    // The same seed draws the same direction, so only the sizes differ.
    app::PlayerHabits clumsy(0.3f, 3), steady(0.6f, 3);
    // Each gets exactly one NewShot, so both stand at the same draw of the same seed.
    clumsy.NewShot();
    steady.NewShot();
    const float still = glm::length(steady.AimError(0.0f)), fast = glm::length(steady.AimError(3.0f));
    EXPECT_GT(still, 0.0f);
    EXPECT_GT(fast, still);
    EXPECT_GT(glm::length(clumsy.AimError(3.0f)), fast);
    EXPECT_EQ(steady.AimError(-1.0f), steady.AimError(0.0f)) << "a speed is never below zero";
}

TEST(PlayerHabitsTest, LowerSkillReactsLaterDragsSlowerAndWaitsLessForTheRing) {
    // Single reactions are random and may overlap between skills, so the mean of 400 is compared.
    // Dividing by 400.0 keeps the fraction that integer division would drop.
    const auto meanReaction = [](float skill) {
        app::PlayerHabits habits(skill, 11);
        int frames = 0;
        for (int i = 0; i < 400; ++i) frames += habits.ReactionFrames(Dt);
        return frames / 400.0;
    };
    EXPECT_GT(meanReaction(0.3f), meanReaction(0.6f));
    EXPECT_GT(meanReaction(0.6f), meanReaction(0.9f));
    EXPECT_GT(meanReaction(0.9f), 0.0);
    // Strict comparisons on both sides place skill 0.9 between the beginner and the perfect
    // player, who gets exactly the 2.0 and 0.15 passed in.
    app::PlayerHabits beginner(0.0f, 1), good(0.9f, 1);
    EXPECT_LT(beginner.MaxAxis(2.0f), good.MaxAxis(2.0f));
    EXPECT_LT(good.MaxAxis(2.0f), 2.0f);
    EXPECT_GT(beginner.TightFraction(0.15f), good.TightFraction(0.15f));
    EXPECT_GT(good.TightFraction(0.15f), 0.15f);
}

TEST(PlayerHabitsTest, SomeHoldsAreKeptTooLongAndFewerAtHigherSkill) {
    // NewShot comes before each question, so 1000 separate shots are counted. Both skills use seed
    // 5, which makes the counts repeatable.
    const auto overlong = [](float skill) {
        app::PlayerHabits habits(skill, 5);
        int count = 0;
        for (int i = 0; i < 1000; ++i) {
            habits.NewShot();
            count += habits.HoldsTooLong();
        }
        return count;
    };
    EXPECT_GT(overlong(0.3f), overlong(0.9f));
    EXPECT_GT(overlong(0.9f), 0);
}

// A shell from the gun over the height point to (0, 7.6, 20): at t = 0.85 of its flight it passes
// (0, 14.375, 12.39), at t = 0.5 (0, 21.275, -3.85).
engine::physics::Bounds Box(const glm::vec3& centre, float half) {
    // half is half the edge: a box centred at height 14.375 with half 0.5 spans 13.875 to 14.875.
    return engine::physics::Bounds::FromMinMax(centre - glm::vec3(half), centre + glm::vec3(half));
}

struct ArcCase {
    const char* name;
    std::vector<engine::physics::Bounds> obstacles;
    float landingRadius;
    bool clear;
};

class ShotArcTest : public ::testing::TestWithParam<ArcCase> {};

TEST_P(ShotArcTest, ClearsOnlyWhatTheHitWindowDoesNotTouch) {
    // The gun, the height point and the landing point. The height point is a control point that
    // the shell does not reach: halfway, the height is 0.25 * 9.5 + 0.5 * 34 + 0.25 * 7.6 =
    // 21.275.
    const app::ShotArc arc{{0.0f, 9.5f, -23.4f}, {0.0f, 34.0f, -6.0f}, {0.0f, 7.6f, 20.0f}};
    EXPECT_EQ(app::ShotArcIsClear(arc, GetParam().landingRadius, 0.3f, Dt, GetParam().obstacles), GetParam().clear);
}

// The balloon beside the descent spans x from 0.8 to 1.8, while the arc itself stays at x = 0.
// Moving the landing point 1.5 sideways shifts the arc at t = 0.85 by 0.85 * 0.85 * 1.5, about
// 1.08, which is inside the box; that is why only the landing radius differs between the last two
// cases.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShotArcTest,
    ::testing::Values(ArcCase{"NothingInTheWay", {}, 1.5f, true},
                      ArcCase{"BalloonOnTheDescent", {Box({0.0f, 14.375f, 12.39f}, 0.5f)}, 0.0f, false},
                      // Before seven tenths of the flight the shell cannot explode.
                      ArcCase{"BalloonUnderTheApex", {Box({0.0f, 21.275f, -3.85f}, 0.5f)}, 1.5f, true},
                      ArcCase{"BalloonBesideTheDescent", {Box({1.3f, 14.375f, 12.39f}, 0.5f)}, 0.0f, true},
                      // The shell lands anywhere in the ring, so a wide ring brings the same balloon in reach.
                      ArcCase{"BalloonBesideTheDescentOfAWideRing", {Box({1.3f, 14.375f, 12.39f}, 0.5f)}, 1.5f, false}),
    [](const ::testing::TestParamInfo<ArcCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace barrage::testing
