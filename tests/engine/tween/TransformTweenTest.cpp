/*
 * Builds scale, rotation and look-at tweens on scene transforms and checks where the values stand
 * after chosen amounts of time. A tween moves as the test steps the clock with Tick or Run, except
 * that From writes its start value as soon as it is called. The runner is static and so shared by
 * the whole test program, which is why the fixture resets it before and after each test.
 * Intermediate values are compared with a tolerance, while finished scales are compared exactly.
 * The last group checks the runner's own rules: tweens made in callbacks, kills, destroyed targets
 * and throwing callbacks.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/tween/TransformTweens.hpp"
#include "tests/engine/tween/TweenFixture.hpp"

namespace engine::tween {
namespace {

using ScaleTweenTest = TweenFixture;

TEST_F(ScaleTweenTest, ScalesToTheTargetWithTheDefaultOutQuadAndEndsExactly) {
    auto& t = Make("Box");
    int completions = 0;
    Tween tween = DoScale(t, {3, 3, 3}, 1.0f).OnComplete([&] { ++completions; });
    EXPECT_EQ(tween.Duration(), 1.0f);

    TweenRunner::Tick(0.5f);
    ExpectNear(t.LocalScale(), glm::vec3(1 + 2 * 0.75f));  // OutQuad(0.5) = 0.75
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(completions, 0);

    TweenRunner::Tick(0.5f);
    // Compared exactly on purpose: a finished tween has to leave the target value itself, not an
    // interpolation that comes close to it.
    EXPECT_EQ(t.LocalScale(), glm::vec3(3.0f));
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(TweenRunner::ActiveCount(), 0);

    TweenRunner::Tick(0.5f);  // a finished tween is gone: no second completion, no change
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(t.LocalScale(), glm::vec3(3.0f));
}

TEST_F(ScaleTweenTest, ReadsItsStartWhenItFirstRunsNotWhenMade) {
    auto& t = Make("Box");
    DoScale(t, {4, 4, 4}, 1.0f).SetEase(Ease::Linear);
    // Halfway from 2 to 4 is 3. A start captured when the tween was made would give 1 to 4 and
    // read 2.5 instead.
    t.SetLocalScale({2, 2, 2});
    TweenRunner::Tick(0.5f);
    ExpectNear(t.LocalScale(), glm::vec3(3.0f));
}

TEST_F(ScaleTweenTest, FrameTimesThatSumInexactlyStillEndOnTheExpectedFrame) {
    auto& t = Make("Box");
    Tween tween = DoScale(t, {2, 2, 2}, 0.3f);
    Run(2, 0.1f);
    EXPECT_TRUE(tween.IsActive());
    TweenRunner::Tick(0.1f);  // three float tenths fall just short of 0.3f
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_EQ(t.LocalScale(), glm::vec3(2.0f));
}

TEST_F(ScaleTweenTest, PopInJumpsToTheFromScaleAndSpringsBackToTheOriginal) {
    auto& t = Make("Screen");
    DoScale(t, t.LocalScale(), 0.3f).From(0.75f).SetEase(Ease::OutElastic);
    EXPECT_EQ(t.LocalScale(), glm::vec3(0.75f));  // at once, before any Tick

    // The overshoot shows only in frames before the last, since the final value is exactly 1, so
    // the flag gathers it over the whole run.
    bool overshot = false;
    for (int frame = 0; frame < 18; ++frame) {  // 0.3 s at 60 frames per second
        TweenRunner::Tick(1.0f / 60.0f);
        overshot = overshot || t.LocalScale().x > 1.0f;
    }
    EXPECT_TRUE(overshot) << "the elastic ease springs past the resting scale";
    EXPECT_EQ(t.LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(TweenRunner::ActiveCount(), 0);
}

TEST_F(ScaleTweenTest, FromRunsBackToTheScaleTheTransformHadInsteadOfTheGivenTarget) {
    auto& t = Make("Screen");
    t.SetLocalScale({2, 1, 3});
    // The nines play no part once From is called. The run goes from 0.5 to the scale held at that
    // moment, so halfway on x is (0.5 + 2) / 2 = 1.25, on y 0.75 and on z 1.75.
    DoScale(t, {9, 9, 9}, 1.0f).From({0.5f, 0.5f, 0.5f}).SetEase(Ease::Linear);
    EXPECT_EQ(t.LocalScale(), glm::vec3(0.5f));
    TweenRunner::Tick(0.5f);
    ExpectNear(t.LocalScale(), {1.25f, 0.75f, 1.75f});
    TweenRunner::Tick(0.5f);
    EXPECT_EQ(t.LocalScale(), glm::vec3(2, 1, 3));
}

using RotationTweenTest = TweenFixture;

TEST_F(RotationTweenTest, WorldAndLocalRotationDifferUnderARotatedParent) {
    auto& parent = Make("Turret");
    parent.SetLocalEulerAngles({0, 90, 0});
    auto& world = Make("World", &parent);
    auto& local = Make("Local", &parent);

    // The parent's 90 degrees make the first child start at world yaw 90 and turn back to 45,
    // passing 67.5 halfway. The second works in local space from 0 to 45, passing 22.5.
    DoRotate(world, {0, 45, 0}, 0.5f).SetEase(Ease::Linear);
    DoLocalRotate(local, {0, 45, 0}, 0.5f).SetEase(Ease::Linear);
    TweenRunner::Tick(0.25f);  // halfway: each from its own start, in its own space
    EXPECT_LT(AngleBetween(world.Rotation(), EulerToQuat({0, 67.5f, 0})), 0.01f);
    EXPECT_LT(AngleBetween(local.LocalRotation(), EulerToQuat({0, 22.5f, 0})), 0.01f);
    TweenRunner::Tick(0.25f);

    EXPECT_LT(AngleBetween(world.Rotation(), EulerToQuat({0, 45, 0})), 0.01f);
    // Under the parent's 90 degrees, world 45 needs local 45 - 90 = -45, and local 45 comes out as
    // world 90 + 45 = 135.
    EXPECT_LT(AngleBetween(world.LocalRotation(), EulerToQuat({0, -45, 0})), 0.01f);
    EXPECT_LT(AngleBetween(local.LocalRotation(), EulerToQuat({0, 45, 0})), 0.01f);
    EXPECT_LT(AngleBetween(local.Rotation(), EulerToQuat({0, 135, 0})), 0.01f);
}

TEST_F(RotationTweenTest, TakesTheShortWayThroughZero) {
    auto& t = Make("Tank");
    t.SetEulerAngles({0, 350, 0});
    DoRotate(t, {0, 10, 0}, 1.0f).SetEase(Ease::Linear);

    // Every frame stays within the 20 degree arc over 0, never the 340 degree one over 180.
    for (int frame = 1; frame <= 10; ++frame) {
        TweenRunner::Tick(0.1f);
        const float yaw = t.EulerAngles().y;
        // The 20 degree arc crosses the wrap at 360, so it is tested as two bands. At 2 degrees a
        // frame, frame 3 is at 356 and frame 8 at 6; the extra 0.01 absorbs rounding.
        EXPECT_TRUE(yaw >= 349.99f || yaw <= 10.01f) << "frame " << frame << " yaw " << yaw;
        if (frame == 5) {
            EXPECT_LT(AngleBetween(t.Rotation(), glm::quat(1, 0, 0, 0)), 0.01f) << "halfway is 0";
        }
    }
    EXPECT_NEAR(t.EulerAngles().y, 10.0f, 1e-3f);
}

TEST_F(RotationTweenTest, LookAtFacesThePointFromWhereTheTransformStandsAtTheStart) {
    auto& t = Make("Tank");
    Tween tween = DoLookAt(t, {0, 10, 10}, 0.2f);
    t.SetPosition({0, 0, 20});  // moved before the first Tick: the look is taken from here
    Run(2, 0.1f);

    EXPECT_TRUE(tween.IsComplete());
    ExpectNear(t.Forward(), glm::normalize(glm::vec3(0, 10, -10)));  // pitched up too: no axis held
    // The forward direction alone leaves roll open; this rules out a result that looks the right
    // way but hangs upside down.
    EXPECT_GT(glm::dot(t.Up(), glm::vec3(0, 1, 0)), 0.0f);
}

TEST_F(RotationTweenTest, LookAtFromTheSamePointKeepsTheRotation) {
    auto& t = Make("Tank");
    t.SetEulerAngles({0, 30, 0});
    const glm::quat before = t.Rotation();
    // The direction to the transform's own position has zero length and cannot be normalized, so
    // the start rotation has to stand in as the end.
    DoLookAt(t, t.Position(), 0.2f);
    Run(2, 0.1f);
    EXPECT_LT(AngleBetween(t.Rotation(), before), 0.01f);
}

using TweenRunnerTest = TweenFixture;

TEST_F(TweenRunnerTest, ATweenMadeDuringATickFirstRunsInTheNextOne) {
    auto& t = Make("Box");
    Tween second;
    DoScale(t, {2, 2, 2}, 0.1f).OnComplete([&] { second = DoScale(t, {4, 4, 4}, 1.0f).SetEase(Ease::Linear); });
    TweenRunner::Tick(0.1f);
    EXPECT_EQ(t.LocalScale(), glm::vec3(2.0f));  // the new tween has not moved yet
    // The first tween has finished and left the count, so the one counted here is the tween its
    // callback made.
    EXPECT_EQ(TweenRunner::ActiveCount(), 1);
    TweenRunner::Tick(0.5f);
    ExpectNear(t.LocalScale(), glm::vec3(3.0f));
}

TEST_F(TweenRunnerTest, KillLeavesTheValueWhereItIsWithoutCompleting) {
    auto& t = Make("Box");
    bool completed = false;
    Tween tween = DoScale(t, {3, 3, 3}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
    TweenRunner::Tick(0.5f);
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(TweenRunner::ActiveCount(), 0);
    Run(3, 0.5f);
    ExpectNear(t.LocalScale(), glm::vec3(2.0f));
    EXPECT_FALSE(completed);
    EXPECT_FALSE(tween.IsComplete());
}

TEST_F(TweenRunnerTest, ATweenWhoseTargetIsDestroyedDiesQuietly) {
    auto& t = Make("Tank");
    bool completed = false;
    Tween tween = DoRotate(t, {0, 90, 0}, 1.0f).OnComplete([&] { completed = true; });
    TweenRunner::Tick(0.25f);

    LogCapture log;
    manager.Destroy(t.GetObject());
    manager.EndOfFrame();
    // Two seconds in all, well past the 0.75 s the tween had left, so a tween still running would
    // have completed by now.
    EXPECT_NO_THROW(Run(8, 0.25f));
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_EQ(TweenRunner::ActiveCount(), 0);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TweenRunnerTest, AThrowingCallbackIsLoggedAndTheOtherTweensGoOn) {
    auto& a = Make("A");
    auto& b = Make("B");
    // This callback throws in the first of the two ticks, while the other tween needs both to
    // reach 3. A count of one error also shows that the failed callback is not run again in the
    // second tick.
    DoScale(a, {2, 2, 2}, 0.5f).OnComplete([] { throw std::runtime_error("boom"); });
    DoScale(b, {3, 3, 3}, 1.0f);
    LogCapture log;
    EXPECT_NO_THROW(Run(2, 0.5f));
    EXPECT_EQ(log.CountErrors(), 1);
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_EQ(b.LocalScale(), glm::vec3(3.0f));
}

TEST_F(TweenRunnerTest, AnEmptyHandleIsInactive) {
    Tween none;
    EXPECT_FALSE(none.IsActive());
    EXPECT_FALSE(none.IsComplete());
    none.Kill();  // harmless
}

}  // namespace
}  // namespace engine::tween
