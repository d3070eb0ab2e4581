#include <gtest/gtest.h>

#include "engine/tween/TransformTweens.hpp"
#include "tests/engine/tween/TweenFixture.hpp"

namespace engine::tween {
namespace {

// A linear 1 -> 2 scale over 1 s makes every loop's position readable straight off the scale.
class LoopTest : public TweenFixture {
protected:
    Transform& box = Make("Box");
    Tween Grow() { return DoScale(box, {2, 2, 2}, 1.0f).SetEase(Ease::Linear); }
    float Scale() const { return box.LocalScale().x; }
};

TEST_F(LoopTest, RestartJumpsBackToTheStartEveryLoop) {
    int completions = 0;
    Tween tween = Grow().SetLoops(3, LoopType::Restart).OnComplete([&] { ++completions; });
    EXPECT_EQ(tween.Duration(), 1.0f);  // one loop

    TweenRunner::Tick(0.5f);
    EXPECT_NEAR(Scale(), 1.5f, 1e-5f);
    TweenRunner::Tick(0.75f);  // 1.25 s: a quarter into loop two
    EXPECT_NEAR(Scale(), 1.25f, 1e-5f);
    TweenRunner::Tick(1.5f);  // 2.75 s
    EXPECT_NEAR(Scale(), 1.75f, 1e-5f);
    EXPECT_EQ(completions, 0);
    TweenRunner::Tick(0.25f);
    EXPECT_EQ(Scale(), 2.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(tween.IsComplete());
}

TEST_F(LoopTest, YoyoRunsEveryOtherLoopBackAndEndsWhereItsLastLoopEnds) {
    Tween tween = Grow().SetLoops(2, LoopType::Yoyo);
    TweenRunner::Tick(0.5f);
    EXPECT_NEAR(Scale(), 1.5f, 1e-5f);
    TweenRunner::Tick(0.75f);  // 1.25 s: a quarter of the way back
    EXPECT_NEAR(Scale(), 1.75f, 1e-5f);
    TweenRunner::Tick(0.75f);
    EXPECT_EQ(Scale(), 1.0f);  // the second loop ran back to the start
    EXPECT_TRUE(tween.IsComplete());
}

TEST_F(LoopTest, YoyoRetracesTheEasedCurveOnTheWayBack) {
    box.SetLocalScale({0, 0, 0});
    DoScale(box, {1, 1, 1}, 1.0f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    TweenRunner::Tick(0.25f);
    const float out = Scale();
    TweenRunner::Tick(1.5f);  // 1.75 s: as far from the start as 0.25 s was
    EXPECT_NEAR(Scale(), out, 1e-5f);
    EXPECT_NEAR(out, 0.0625f, 1e-5f);
}

TEST_F(LoopTest, EndlessLoopsRunUntilKilled) {
    Tween tween = Grow().SetLoops(-1, LoopType::Yoyo);
    Run(1000, 0.25f);  // 250 s
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(TweenRunner::ActiveCount(), 1);
    TweenRunner::Tick(0.5f);  // 250.5 s: halfway through an outward loop
    EXPECT_NEAR(Scale(), 1.5f, 1e-4f);

    tween.Kill();
    TweenRunner::Tick(0.25f);
    EXPECT_NEAR(Scale(), 1.5f, 1e-4f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(tween.IsComplete());
    EXPECT_EQ(TweenRunner::ActiveCount(), 0);
}

TEST_F(LoopTest, ALongFrameCompletesEveryLoopAtOnce) {
    int completions = 0;
    Grow().SetLoops(4, LoopType::Restart).OnComplete([&] { ++completions; });
    TweenRunner::Tick(10.0f);
    EXPECT_EQ(Scale(), 2.0f);
    EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace engine::tween
