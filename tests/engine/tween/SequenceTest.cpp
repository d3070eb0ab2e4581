#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/tween/TransformTweens.hpp"
#include "tests/engine/tween/TweenFixture.hpp"

namespace engine::tween {
namespace {

// Three linear 1 s steps growing a box 1 -> 2 -> 3 -> 4: each child starts where the one before
// ended, so the scale reads the sequence's position directly (scale 1 + seconds into the timeline).
class SequenceTest : public TweenFixture {
protected:
    Transform& box = Make("Box");
    std::vector<std::string> events;

    Tween Step(float to, const char* name) {
        return DoScale(box, glm::vec3(to), 1.0f).SetEase(Ease::Linear).OnComplete([this, name] {
            events.push_back(std::string(name) + "@" + std::to_string(static_cast<int>(box.LocalScale().x)));
        });
    }
    SequenceTween Steps() { return Sequence().Append(Step(2, "a")).Append(Step(3, "b")).Append(Step(4, "c")); }
    float Scale() const { return box.LocalScale().x; }
};

TEST_F(SequenceTest, EasesTheWholeTimelineAndReachesEveryChildsEnd) {
    SequenceTween sequence = Steps();
    sequence.SetEase(Ease::InOutSine);
    EXPECT_EQ(sequence.Duration(), 3.0f);
    EXPECT_EQ(TweenRunner::ActiveCount(), 1);  // the children run inside the sequence only

    TweenRunner::Tick(0.75f);  // a quarter of the time: InOutSine(0.25) of the way = 0.439 s in
    EXPECT_NEAR(Scale(), 1.0f + 3.0f * 0.14644661f, 1e-4f);
    TweenRunner::Tick(0.75f);  // halfway in time is halfway along, in the middle of the second child
    EXPECT_NEAR(Scale(), 2.5f, 1e-4f);
    EXPECT_EQ(events, (std::vector<std::string>{"a@2"}));

    TweenRunner::Tick(1.49f);
    EXPECT_TRUE(sequence.IsActive());
    TweenRunner::Tick(0.01f);  // the sum of the children's durations, exactly
    EXPECT_TRUE(sequence.IsComplete());
    EXPECT_EQ(Scale(), 4.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"a@2", "b@3", "c@4"}));
    EXPECT_EQ(TweenRunner::ActiveCount(), 0);
}

TEST_F(SequenceTest, ChildrenAnEasedStepPassesOverAreCompletedInOrder) {
    bool done = false;
    Steps().SetEase(Ease::InOutSine).OnComplete([&] { done = true; });
    TweenRunner::Tick(2.9f);  // from the start to the last child in one frame
    EXPECT_EQ(events, (std::vector<std::string>{"a@2", "b@3"}));
    EXPECT_FALSE(done);
    TweenRunner::Tick(0.1f);
    EXPECT_TRUE(done);
}

TEST_F(SequenceTest, AChildReadsItsStartWhenTheSequenceReachesIt) {
    auto& other = Make("Other");
    Sequence()
        .Append(DoScale(box, glm::vec3(2), 1.0f))
        .Append(DoScale(other, glm::vec3(5), 1.0f).SetEase(Ease::Linear))
        .SetEase(Ease::Linear);
    TweenRunner::Tick(0.5f);
    other.SetLocalScale(glm::vec3(3));  // changed while the first child plays
    TweenRunner::Tick(1.0f);
    EXPECT_NEAR(other.LocalScale().x, 4.0f, 1e-4f);  // halfway from 3, not from 1
}

TEST_F(SequenceTest, TheTankRockRotatesThroughEachChildsAngle) {
    auto& tank = Make("Tank");
    std::vector<float> roll;
    auto step = [&](float z) {
        return DoLocalRotate(tank, {0, 0, z}, 0.1f).OnComplete([&] { roll.push_back(tank.LocalEulerAngles().z); });
    };
    Sequence().Append(step(8)).Append(step(352)).Append(step(0)).SetEase(Ease::InOutSine);
    Run(18, 1.0f / 60.0f);
    ASSERT_EQ(roll.size(), 3u);
    EXPECT_NEAR(roll[0], 8.0f, 1e-3f);
    EXPECT_NEAR(roll[1], 352.0f, 1e-3f);
    EXPECT_LT(AngleBetween(tank.LocalRotation(), glm::quat(1, 0, 0, 0)), 1e-3f);
}

TEST_F(SequenceTest, RestartLoopsRewindEveryChildBeforeTheNextLoop) {
    SequenceTween sequence = Steps();
    sequence.SetEase(Ease::Linear).SetLoops(2, LoopType::Restart);
    EXPECT_EQ(sequence.Duration(), 3.0f);
    TweenRunner::Tick(3.5f);
    EXPECT_NEAR(Scale(), 1.5f, 1e-4f);  // the first child again, from its own start
    EXPECT_EQ(events, (std::vector<std::string>{"a@2", "b@3", "c@4"}));
    TweenRunner::Tick(1.0f);  // into the second child: the first one played through again
    EXPECT_NEAR(Scale(), 2.5f, 1e-4f);
    EXPECT_EQ(events, (std::vector<std::string>{"a@2", "b@3", "c@4", "a@2"}));
    TweenRunner::Tick(1.5f);
    EXPECT_EQ(Scale(), 4.0f);
    EXPECT_TRUE(sequence.IsComplete());
    EXPECT_EQ(events, (std::vector<std::string>{"a@2", "b@3", "c@4", "a@2", "b@3", "c@4"}));
}

TEST_F(SequenceTest, ARestartLandingPastAChildStillPlaysItThroughInTheNewLoop) {
    Steps().SetEase(Ease::Linear).SetLoops(2, LoopType::Restart);
    TweenRunner::Tick(4.5f);  // from the first loop straight into the second child of the second
    EXPECT_NEAR(Scale(), 2.5f, 1e-4f);
    EXPECT_EQ(events, (std::vector<std::string>{"a@2", "b@3", "c@4", "a@2"}));
}

TEST_F(SequenceTest, YoyoLoopsPlayTheChildrenBackToTheirStarts) {
    SequenceTween sequence = Steps();
    sequence.SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    TweenRunner::Tick(4.5f);  // 1.5 s back from the end
    EXPECT_NEAR(Scale(), 2.5f, 1e-4f);
    TweenRunner::Tick(1.5f);
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_TRUE(sequence.IsComplete());
}

TEST_F(SequenceTest, ChildLoopsCountInTheSequenceLength) {
    SequenceTween sequence = Sequence().Append(Step(2, "a").SetLoops(2, LoopType::Yoyo)).Append(Step(3, "b"));
    sequence.SetEase(Ease::Linear);
    EXPECT_EQ(sequence.Duration(), 3.0f);
    TweenRunner::Tick(2.5f);  // the yoyo ended back at 1; the second child runs 1 -> 3
    EXPECT_NEAR(Scale(), 2.0f, 1e-4f);
}

TEST_F(SequenceTest, KillingTheSequenceStopsItsChildren) {
    SequenceTween sequence = Steps();
    Tween child = Step(9, "d");
    sequence.Append(child).SetEase(Ease::Linear);
    TweenRunner::Tick(0.5f);
    sequence.Kill();
    Run(10, 1.0f);
    EXPECT_NEAR(Scale(), 1.5f, 1e-4f);
    EXPECT_FALSE(child.IsActive());
    EXPECT_TRUE(events.empty());
}

TEST_F(SequenceTest, ASequenceWhoseTargetsAreDestroyedDiesQuietly) {
    bool done = false;
    SequenceTween sequence = Steps();
    sequence.OnComplete([&] { done = true; });
    TweenRunner::Tick(0.5f);
    LogCapture log;
    manager.Destroy(box.GetObject());
    manager.EndOfFrame();
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_NO_THROW(Run(5, 1.0f));
    EXPECT_FALSE(done);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(TweenRunner::ActiveCount(), 0);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SequenceTest, ASequenceGoesOnWhileOneOfItsTargetsLives) {
    auto& doomed = Make("Doomed");
    SequenceTween sequence = Sequence().Append(DoScale(doomed, glm::vec3(2), 1.0f)).Append(Step(3, "b"));
    TweenRunner::Tick(0.5f);
    manager.Destroy(doomed.GetObject());
    manager.EndOfFrame();
    Run(2, 1.0f);
    EXPECT_TRUE(sequence.IsComplete());
    EXPECT_EQ(Scale(), 3.0f);
}

// Misuse of a sequence is a programmer error: the test builds keep asserts on, so each one stops the
// program with its message instead of being refused quietly.
using SequenceDeathTest = SequenceTest;

TEST_F(SequenceDeathTest, MisuseStopsWithItsMessage) {
#ifdef NDEBUG
    GTEST_SKIP() << "asserts are compiled out of this build (the benchmarks' Release build)";
#endif
    SequenceTween sequence = Sequence();
    EXPECT_DEATH(sequence.Append(Tween()), "Append needs a tween");
    EXPECT_DEATH(sequence.Append(sequence), "cannot contain itself");
    EXPECT_DEATH(sequence.Append(Step(2, "endless").SetLoops(-1)), "endless tween");
    Tween started = Step(2, "started");
    TweenRunner::Tick(0.1f);
    EXPECT_DEATH(sequence.Append(Step(3, "late")), "sequence before it starts");
    EXPECT_DEATH(Sequence().Append(started), "before it starts running");
}

}  // namespace
}  // namespace engine::tween
