#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/string_cast.hpp>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Random.hpp"
#include "engine/core/SceneManager.hpp"
#include "tests/support/SameBits.hpp"

namespace engine {
namespace {

using barrage::testing::SameBits;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << glm::to_string(actual);
    EXPECT_NEAR(actual.y, expected.y, tolerance) << glm::to_string(actual);
    EXPECT_NEAR(actual.z, expected.z, tolerance) << glm::to_string(actual);
}

class TransformFixture : public ::testing::Test {
protected:
    SceneManager manager;
    Scene& scene = manager.CreateScene("Test");
    Transform& Make(const char* name, Transform* parent = nullptr) {
        return scene.CreateObject(name, parent).GetTransform();
    }
};

TEST_F(TransformFixture, WorldPoseComposesDownTheChain) {
    auto& parent = Make("Parent");
    parent.SetLocalPose({10, 0, 0}, EulerToQuat({0, 90, 0}), {2, 2, 2});
    auto& child = Make("Child", &parent);
    child.SetLocalPosition({0, 0, 1});
    // A quarter turn about y maps local +z to world +x; scale 2 doubles the offset.
    ExpectNear(child.Position(), {12, 0, 0});
    ExpectNear(child.Forward(), {1, 0, 0});
    ExpectNear(child.LossyScale(), {2, 2, 2});

    parent.SetLocalPosition({0, 5, 0});
    ExpectNear(child.Position(), {2, 5, 0});  // a moved parent moves its cached children
}

TEST_F(TransformFixture, ReparentingKeepsTheWorldPoseWhenAsked) {
    auto& a = Make("A");
    a.SetLocalPose({1, 2, 3}, EulerToQuat({0, 45, 0}), {1, 1, 1});
    auto& b = Make("B");
    b.SetLocalPose({-4, 0, 7}, EulerToQuat({30, 0, 0}), {2, 2, 2});
    auto& moved = Make("Moved", &a);
    moved.SetLocalPose({0, 1, 2}, EulerToQuat({0, 10, 0}), {1, 1, 1});
    const glm::vec3 position = moved.Position();
    const glm::quat rotation = moved.Rotation();

    moved.SetParent(&b, true);
    ExpectNear(moved.Position(), position);
    EXPECT_NEAR(std::abs(glm::dot(moved.Rotation(), rotation)), 1.0f, 1e-5f);
    EXPECT_EQ(moved.Parent(), &b);
    EXPECT_EQ(b.ChildCount(), 1);
    EXPECT_EQ(a.ChildCount(), 0);

    moved.SetParent(nullptr, false);
    ExpectNear(moved.Position(), moved.LocalPosition());  // local pose kept, now read as world
    EXPECT_EQ(scene.Roots().back(), &moved.GetObject());
}

// Changes skip subtrees that are dirty already and hold no watcher; a watcher must still hear every
// change above it, however much of the chain is cached or dirty, and wherever its subtree is moved.
class CountingWatcher final : public TransformWatcher {
public:
    int changes = 0;
    bool OnTransformChanged() override {
        ++changes;
        return true;
    }
};

TEST_F(TransformFixture, WatchersHearEveryChangeAboveThemWhateverIsCached) {
    auto& root = Make("Root");
    auto& mid = Make("Mid", &root);
    auto& leaf = Make("Leaf", &mid);
    auto& side = Make("Side", &root);
    CountingWatcher watcher;
    leaf.AddWatcher(&watcher);

    // Nothing read in between: the whole chain stays dirty.
    for (int i = 1; i <= 3; ++i) root.SetLocalPosition({static_cast<float>(i), 0, 0});
    EXPECT_EQ(watcher.changes, 3);
    ExpectNear(side.Position(), {3, 0, 0});
    root.SetLocalPosition({4, 0, 0});
    ExpectNear(side.Position(), {4, 0, 0});  // a cleaned, unwatched child is dirtied again
    EXPECT_EQ(watcher.changes, 4);

    // The watched subtree moves under another branch, then that branch under a new root.
    mid.SetParent(&side);
    auto& other = Make("Other");
    side.SetParent(&other);
    const int beforeMoves = watcher.changes;
    other.SetLocalPosition({0, 5, 0});
    other.SetLocalPosition({0, 6, 0});
    EXPECT_EQ(watcher.changes, beforeMoves + 2);
    ExpectNear(leaf.Position(), {4, 6, 0});
    root.SetLocalPosition({9, 9, 9});  // no longer above the leaf
    EXPECT_EQ(watcher.changes, beforeMoves + 2);

    leaf.RemoveWatcher(&watcher);
    other.SetLocalPosition({0, 7, 0});
    EXPECT_EQ(watcher.changes, beforeMoves + 2);
    ExpectNear(leaf.Position(), {4, 7, 0});
}

// Removing a watcher that is not there (never added, or removed already) must not lose count of the
// others: with nothing read in between, the chain stays dirty and only the counts lead a change down.
TEST_F(TransformFixture, RemovingAWatcherLeavesTheOthersHearing) {
    auto& root = Make("Root");
    auto& leaf = Make("Leaf", &root);
    CountingWatcher kept, dropped;
    leaf.RemoveWatcher(&dropped);
    root.RemoveWatcher(&kept);
    leaf.AddWatcher(&kept);
    leaf.AddWatcher(&dropped);
    root.SetLocalPosition({1, 0, 0});
    EXPECT_EQ(kept.changes, 1);
    EXPECT_EQ(dropped.changes, 1);

    leaf.RemoveWatcher(&dropped);
    leaf.RemoveWatcher(&dropped);
    root.SetLocalPosition({2, 0, 0});
    root.SetLocalPosition({3, 0, 0});
    EXPECT_EQ(kept.changes, 3);
    EXPECT_EQ(dropped.changes, 1);
    ExpectNear(leaf.Position(), {3, 0, 0});
}

// The first watcher is kept apart from the later ones: adds and removes in any order, duplicates and
// removals of absent watchers included, must leave every watcher hearing each change once per time it
// is listed, in the order added, from its own transform and from above it. Checked against a plain
// list after every step of a seeded random walk.
class LoggingWatcher final : public TransformWatcher {
public:
    LoggingWatcher(std::vector<const LoggingWatcher*>& log) : _log(log) {}
    bool OnTransformChanged() override {
        _log.push_back(this);
        return true;
    }

private:
    std::vector<const LoggingWatcher*>& _log;
};

TEST_F(TransformFixture, WatchersAddedAndRemovedInAnyOrderHearInTheOrderAdded) {
    auto& root = Make("Root");
    auto& leaf = Make("Leaf", &root);
    std::vector<const LoggingWatcher*> heard;
    std::array<LoggingWatcher, 4> watchers{LoggingWatcher(heard), LoggingWatcher(heard), LoggingWatcher(heard),
                                           LoggingWatcher(heard)};
    std::vector<const LoggingWatcher*> listed;

    Random::Seed(20270103);
    for (int step = 0; step < 300; ++step) {
        LoggingWatcher& watcher = watchers[static_cast<std::size_t>(Random::Range(0, 4))];
        if (Random::Range(0, 5) < 3) {
            leaf.AddWatcher(&watcher);
            listed.push_back(&watcher);
        } else {
            leaf.RemoveWatcher(&watcher);
            std::erase(listed, &watcher);
        }
        heard.clear();
        leaf.SetLocalPosition({static_cast<float>(step), 0, 0});
        EXPECT_EQ(heard, listed) << "own change, step " << step;
        heard.clear();
        root.SetLocalPosition({0, static_cast<float>(step), 0});
        EXPECT_EQ(heard, listed) << "change above, step " << step;
        if (step % 7 == 0) ExpectNear(leaf.Position(), {step, step, 0});  // caches the chain now and then
    }
    for (LoggingWatcher& watcher : watchers) leaf.RemoveWatcher(&watcher);
    heard.clear();
    root.SetLocalPosition({1, 2, 3});
    EXPECT_TRUE(heard.empty());
}

// A watcher that asks for no more hears nothing, from its transform or above it, until it watches
// again; the others on the transform keep hearing, wherever it stands among them.
class OnceWatcher final : public TransformWatcher {
public:
    int changes = 0;
    bool OnTransformChanged() override {
        ++changes;
        return false;
    }
};

TEST_F(TransformFixture, AMutedWatcherHearsAgainOnlyWhenItWatchesAgain) {
    for (const bool mutedFirst : {true, false}) {
        auto& root = Make("Root");
        auto& leaf = Make("Leaf", &root);
        OnceWatcher once;
        CountingWatcher always;
        leaf.AddWatcher(mutedFirst ? static_cast<TransformWatcher*>(&once) : &always);
        leaf.AddWatcher(mutedFirst ? static_cast<TransformWatcher*>(&always) : &once);

        leaf.SetLocalPosition({1, 0, 0});
        root.SetLocalPosition({0, 1, 0});
        leaf.SetLocalPosition({2, 0, 0});
        EXPECT_EQ(once.changes, 1) << "muted first: " << mutedFirst;
        EXPECT_EQ(always.changes, 3) << "muted first: " << mutedFirst;

        leaf.WatchAgain(&once);
        leaf.WatchAgain(&always);  // one that never asked to be muted is unaffected
        root.SetLocalPosition({0, 2, 0});
        leaf.SetLocalPosition({3, 0, 0});
        EXPECT_EQ(once.changes, 2) << "muted first: " << mutedFirst;
        EXPECT_EQ(always.changes, 5) << "muted first: " << mutedFirst;

        // Removing the other watcher moves the muted one into the first place: still muted.
        leaf.RemoveWatcher(&always);
        leaf.SetLocalPosition({4, 0, 0});
        EXPECT_EQ(once.changes, 2) << "muted first: " << mutedFirst;
        leaf.WatchAgain(&once);
        root.SetLocalPosition({0, 3, 0});
        EXPECT_EQ(once.changes, 3) << "muted first: " << mutedFirst;
        leaf.RemoveWatcher(&once);
    }
}

TEST_F(TransformFixture, AnUnwatchedTreeReadsTheRightPoseWhateverWasCachedBefore) {
    auto& root = Make("Root");
    auto& child = Make("Child", &root);
    auto& grandchild = Make("Grandchild", &child);
    grandchild.SetLocalPosition({0, 0, 1});
    // Moves with nothing read, with only the deepest read, and with only the middle read in between.
    root.SetLocalPosition({1, 0, 0});
    root.SetLocalPosition({2, 0, 0});
    ExpectNear(grandchild.Position(), {2, 0, 1});
    root.SetLocalPosition({3, 0, 0});
    ExpectNear(grandchild.Position(), {3, 0, 1});
    root.SetLocalPosition({4, 0, 0});
    ExpectNear(child.Position(), {4, 0, 0});
    root.SetLocalPosition({5, 0, 0});
    child.SetLocalPosition({0, 1, 0});
    ExpectNear(grandchild.Position(), {5, 1, 1});
    ExpectNear(child.Position(), {5, 1, 0});
}

// Bit for bit: the uncached reads must give what a cached read gives, so readers may use either.
TEST_F(TransformFixture, UncachedReadsGiveTheCachedFloatsThroughRandomMovesAndReads) {
    // A chain of four under rotations and non-uniform scales; random moves of any link, and reads of any
    // link, uncached first (nothing cached yet, or a stale cache below a move) and then cached.
    std::array<Transform*, 4> chain{};
    for (std::size_t i = 0; i < chain.size(); ++i) chain[i] = &Make("Link", i ? chain[i - 1] : nullptr);
    std::mt19937 random(20270103);
    auto any = [&] { return chain[random() % chain.size()]; };
    auto value = [&] { return std::uniform_real_distribution<float>(-3.0f, 3.0f)(random); };
    for (int step = 0; step < 400; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        if (random() % 2 == 0) {
            any()->SetLocalPose({value(), value(), value()}, EulerToQuat({value() * 30, value() * 60, value() * 10}),
                                {1.0f + value() / 4, 1.0f + value() / 4, 1.0f + value() / 4});
            continue;
        }
        Transform& read = *any();
        // The parent's world matrix times the local one, from the root down.
        glm::mat4 expected(1.0f);
        for (Transform* link : chain) {
            const glm::mat4 local = glm::translate(glm::mat4(1.0f), link->LocalPosition()) *
                                    glm::mat4_cast(link->LocalRotation()) *
                                    glm::scale(glm::mat4(1.0f), link->LocalScale());
            expected = link == chain[0] ? local : expected * local;
            if (link == &read) break;
        }
        const glm::vec3 position = read.PositionUncached();
        const glm::mat4 matrix = read.LocalToWorldMatrixUncached();
        const glm::mat4& cached = read.LocalToWorldMatrix();
        for (int column = 0; column < 4; ++column) {
            ASSERT_TRUE(SameBits(matrix[column], expected[column]));
            ASSERT_TRUE(SameBits(cached[column], expected[column]));
        }
        ASSERT_TRUE(SameBits(position, read.Position()));
        ASSERT_TRUE(SameBits(read.PositionUncached(), read.Position()));
    }
}

TEST_F(TransformFixture, ParentCyclesAreRefused) {
    auto& a = Make("A");
    auto& b = Make("B", &a);
    EXPECT_THROW(a.SetParent(&b), ArgumentError);
    EXPECT_THROW(a.SetParent(&a), ArgumentError);
}

TEST_F(TransformFixture, LookAtPointsForwardAtTheTargetWithUpKept) {
    auto& t = Make("Gun");
    t.SetPosition({1, 1, 1});
    t.LookAt(glm::vec3(1, 1, 11));
    ExpectNear(t.Forward(), {0, 0, 1});
    t.LookAt(glm::vec3(6, 1, 1));
    ExpectNear(t.Forward(), {1, 0, 0});
    ExpectNear(t.Up(), {0, 1, 0});
    t.LookAt(glm::vec3(1, 11, 1));  // straight up along world up: still a valid rotation
    ExpectNear(t.Forward(), {0, 1, 0});
}

TEST_F(TransformFixture, RotateInSelfAndWorldSpace) {
    auto& t = Make("T");
    t.SetEulerAngles({0, 90, 0});
    t.Rotate({0, 0, 90}, Space::Self);  // about its own forward, which points along world x
    ExpectNear(t.Forward(), {1, 0, 0});
    ExpectNear(t.Up(), {0, 0, 1});
    t.Rotate({0, 90, 0}, Space::World);
    ExpectNear(t.Forward(), {0, 0, -1});
}

TEST_F(TransformFixture, TranslateSelfUsesOwnAxesWithoutScale) {
    auto& t = Make("Tank");
    t.SetLocalPose({0, 0, 0}, EulerToQuat({0, 90, 0}), {3, 3, 3});
    t.Translate({0, 0, 2});
    ExpectNear(t.Position(), {2, 0, 0});
}

struct EulerCase {
    glm::vec3 degrees;
};

class EulerRoundTrip : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerRoundTrip, QuaternionAndBackGivesTheSameRotation) {
    const glm::quat q = EulerToQuat(GetParam().degrees);
    const glm::vec3 back = QuatToEuler(q);
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(back[i], 0.0f);
        EXPECT_LT(back[i], 360.0f);
    }
    EXPECT_NEAR(std::abs(glm::dot(EulerToQuat(back), q)), 1.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Angles, EulerRoundTrip,
                         ::testing::Values(EulerCase{{0, 0, 0}}, EulerCase{{15, 0, 5}}, EulerCase{{-15, 0, -5}},
                                           EulerCase{{0, 270, 0}}, EulerCase{{89.9f, 10, 0}}, EulerCase{{90, 30, 0}},
                                           EulerCase{{30, 200, 170}}));

TEST(EulerOrder, ZThenXThenY) {
    // Applying z first then x then y: the forward axis ends where y and x alone put it.
    const glm::quat q = EulerToQuat({90, 90, 0});
    ExpectNear(q * glm::vec3(0, 0, 1), {0, -1, 0});
    const glm::quat r = EulerToQuat({0, 90, 90});
    // Up turned by z towards -x, then by y to +z.
    ExpectNear(r * glm::vec3(0, 1, 0), {0, 0, 1});
}

}  // namespace
}  // namespace engine
