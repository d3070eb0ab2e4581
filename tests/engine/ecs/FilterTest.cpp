/*
 * Tests which entities a filter holds and in what order it walks them as components are added to
 * and deleted from the pools. The tests change the pools and then compare the filter's walk, count
 * or first member with a hand-written list. The central rule is that an entity losing a required
 * type leaves at once, even during a walk, while one gaining the last type it needs waits until
 * the outermost walk ends. A table of single mutations covers the cases one by one, and a seeded
 * random run checks the same rules against plain vectors.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ecs/World.hpp"
#include "tests/engine/ecs/Components.hpp"

namespace engine::ecs::testing {
namespace {

// Runs a complete walk, so when no other walk is open, entities that enter during later changes
// are unaffected by it. Called inside another walk it counts as a nested one and lets nobody in.
std::vector<int> Walk(Filter& filter) {
    std::vector<int> visited;
    for (int entity : filter) visited.push_back(entity);
    return visited;
}

// Entities 0 to 4 hold Position and Velocity (entering in id order); entity 5 holds Position only.
class FilterTest : public ::testing::Test {
protected:
    // The members below are initialised before this body runs, so the filter already exists while
    // the entities are filled in. Each of 0 to 4 enters at its Velocity add, the second of the two
    // required types.
    FilterTest() {
        for (int entity = 0; entity < 6; ++entity) {
            _world.NewEntity();
            _positions.Add(entity);
            if (entity < 5) _velocities.Add(entity);
        }
    }

    World _world;
    Pool<Position>& _positions = _world.GetPool<Position>();
    Pool<Velocity>& _velocities = _world.GetPool<Velocity>();
    Filter& _filter = _world.GetFilter<Position, Velocity>();
};

TEST_F(FilterTest, HoldsExactlyTheEntitiesWithAllTypes) {
    EXPECT_EQ(Walk(_filter), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(_filter.Count(), 5);
    EXPECT_EQ(_filter.Size(), 5);
    EXPECT_EQ(Walk(_world.GetFilter<Position>()), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(FilterTest, WalkOrderIsTheOrderOfEntering) {
    // The two deletes leave 0, 2, 4 in their old relative order. Each later add completes a match
    // and appends, giving 5, 1, 3 at the end whatever the ids are.
    _velocities.Del(1);
    _positions.Del(3);
    _velocities.Add(5);  // 5 enters
    _velocities.Add(1);  // 1 enters again, after 5
    _positions.Add(3);   // and 3 after 1
    EXPECT_EQ(Walk(_filter), (std::vector<int>{0, 2, 4, 5, 1, 3}));
}

TEST_F(FilterTest, EntitiesMatchingBeforeTheFilterExistedEnterInIdOrder) {
    _velocities.Del(0);
    _velocities.Add(0);  // pools now hold 0 last, but the new filter cannot know the history
    Filter& late = _world.GetFilter<Velocity, Marker>();
    EXPECT_EQ(late.Count(), 0);
    _world.GetPool<Marker>().Add(4);
    _world.GetPool<Marker>().Add(2);
    EXPECT_EQ(Walk(late), (std::vector<int>{4, 2}));
    // This filter is created only here, after 0 was deleted and added again, so it starts with 0
    // rather than ending with it.
    EXPECT_EQ(Walk(_world.GetFilter<Velocity>()), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(FilterTest, SameTypeListGivesTheSameFilter) {
    // The extra parentheses keep the preprocessor from splitting the macro argument at the comma
    // in the template list.
    EXPECT_EQ((&_world.GetFilter<Position, Velocity>()), &_filter);
    EXPECT_EQ((&_world.GetFilter<Velocity, Position>()), &_filter);
    EXPECT_NE(&_world.GetFilter<Position>(), &_filter);
    EXPECT_NE((&_world.GetFilter<Position, Velocity, Marker>()), &_filter);
}

TEST_F(FilterTest, FirstIsTheEarliestRemainingMember) {
    EXPECT_EQ(_filter.First(), 0);
    _velocities.Del(0);
    _velocities.Del(1);
    EXPECT_EQ(_filter.First(), 2);
}

TEST_F(FilterTest, BreakAndExceptionEndTheWalkAndLetWaitingEntitiesIn) {
    for (int entity : _filter) {
        if (entity == 0) _velocities.Add(5);
        // Leaving by break must close the walk just as reaching the end does; otherwise 5 would go
        // on waiting and be missing from the next walk.
        if (entity == 1) break;
    }
    EXPECT_EQ(Walk(_filter), (std::vector<int>{0, 1, 2, 3, 4, 5}));

    // Takes 5 out again so that the throwing walk below has an entrant of its own to let in.
    _velocities.Del(5);
    EXPECT_THROW(
        {
            for (int entity : _filter) {
                _velocities.Add(5);
                throw std::runtime_error("system failed at " + std::to_string(entity));
            }
        },
        std::runtime_error);
    EXPECT_EQ(Walk(_filter), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(FilterTest, NestedWalksApplyEntriesOnlyWhenTheOutermostEnds) {
    std::vector<int> outer;
    std::vector<std::vector<int>> inner;
    for (int entity : _filter) {
        outer.push_back(entity);
        if (entity == 0) {
            std::vector<int> seen;
            for (int other : _filter) {
                seen.push_back(other);
                if (other == 1) {
                    _velocities.Del(3);  // later in both walks
                    _velocities.Add(5);  // waits for the outer walk
                }
            }
            inner.push_back(seen);
            // Five members less entity 3 make 4. A count of 5 here would mean that 5 was let in
            // while the outer walk was still running.
            EXPECT_EQ(_filter.Count(), 4) << "entry applied when the inner walk ended";
        }
        // A second nested walk, begun after the changes, must also miss 5, because the outer walk
        // is still open.
        if (entity == 2) inner.push_back(Walk(_filter));
    }
    EXPECT_EQ(outer, (std::vector<int>{0, 1, 2, 4}));
    ASSERT_EQ(inner.size(), 2u);
    EXPECT_EQ(inner[0], (std::vector<int>{0, 1, 2, 4}));
    EXPECT_EQ(inner[1], (std::vector<int>{0, 1, 2, 4}));
    EXPECT_EQ(Walk(_filter), (std::vector<int>{0, 1, 2, 4, 5}));
}

// One change made in mid-walk: visited is what that same walk must yield, after is what a fresh
// walk yields once it has ended.
struct WalkCase {
    std::string name;
    int trigger;  // the entity at which the action runs, the first time the walk reaches it
    std::function<void(Pool<Position>&, Pool<Velocity>&)> action;
    std::vector<int> visited;
    std::vector<int> after;
};

// FilterTest already derives from the test base class, so only the parameter interface is added;
// TestWithParam would bring in a second copy of that base.
class FilterWalkMutationTest : public FilterTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(FilterWalkMutationTest, WalkStaysCorrect) {
    const WalkCase& c = GetParam();
    std::vector<int> visited;
    bool acted = false;
    for (int entity : _filter) {
        visited.push_back(entity);
        // A fatal check, so a walk that keeps revisiting entities stops here instead of hanging
        // the run.
        ASSERT_LT(visited.size(), 20u) << "the walk does not end";
        if (entity == c.trigger && !acted) {
            acted = true;
            c.action(_positions, _velocities);
        }
    }
    EXPECT_EQ(visited, c.visited);
    EXPECT_EQ(Walk(_filter), c.after);
    EXPECT_EQ(_filter.Count(), static_cast<int>(c.after.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FilterWalkMutationTest,
    ::testing::Values(
        WalkCase{"DeleteCurrent", 2, [](auto&, auto& v) { v.Del(2); }, {0, 1, 2, 3, 4}, {0, 1, 3, 4}},
        WalkCase{"DeleteCurrentAndReAdd",
                 2,
                 [](auto&, auto& v) {
                     // The old place is given up at the delete and the re-add waits, so 2 is
                     // visited once and then stands last.
                     v.Del(2);
                     v.Add(2);
                 },
                 {0, 1, 2, 3, 4},
                 {0, 1, 3, 4, 2}},
        WalkCase{"AddBringsNewEntityIn", 1, [](auto&, auto& v) { v.Add(5); }, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4, 5}},
        WalkCase{"DeleteLaterEntity", 1, [](auto& p, auto&) { p.Del(3); }, {0, 1, 2, 4}, {0, 1, 2, 4}},
        WalkCase{"DeleteLaterEntityAndReAdd",
                 1,
                 [](auto& p, auto&) {
                     // Having both types again does not give 3 its place back: this walk passes it
                     // over although it matches when its turn would come.
                     p.Del(3);
                     p.Add(3);
                 },
                 {0, 1, 2, 4},
                 {0, 1, 2, 4, 3}},
        WalkCase{"DeleteTheLastEntities",
                 1,
                 [](auto& p, auto&) {
                     // Nothing is left after 2, so the walk has to end there and not run on into
                     // the emptied tail.
                     p.Del(4);
                     p.Del(3);
                 },
                 {0, 1, 2},
                 {0, 1, 2}},
        WalkCase{"DeleteEarlierEntity", 3, [](auto&, auto& v) { v.Del(0); }, {0, 1, 2, 3, 4}, {1, 2, 3, 4}},
        WalkCase{"DeleteEveryEntity",
                 0,
                 [](auto&, auto& v) {
                     // The current entity goes too, so the walk must end after 0 with no member
                     // left to step to.
                     for (int e = 0; e < 5; ++e) v.Del(e);
                 },
                 {0},
                 {}},
        WalkCase{"EntrantsKeepTheirOrderOfEntering",
                 0,
                 [](auto&, auto& v) {
                     v.Del(4);
                     v.Add(5);
                     v.Add(4);
                 },
                 {0, 1, 2, 3},
                 {0, 1, 2, 3, 5, 4}},
        WalkCase{"WaitingEntrantLeavesAndComesBackLast",
                 0,
                 [](auto&, auto& v) {
                     // The waiting entities go from 5 to 5, 4, then to 4 when 5 leaves, and to 4,
                     // 5 when it returns. Leaving while waiting therefore loses the place in the
                     // queue.
                     v.Add(5);
                     v.Del(4);
                     v.Add(4);
                     v.Del(5);
                     v.Add(5);
                 },
                 {0, 1, 2, 3},
                 {0, 1, 2, 3, 4, 5}},
        WalkCase{"EnterThenLeaveDuringWalk",
                 0,
                 [](auto&, auto& v) {
                     // Deleting a waiting entity must cancel its entry, or 5 would come in at the
                     // end of the walk without a Velocity.
                     v.Add(5);
                     v.Del(5);
                 },
                 {0, 1, 2, 3, 4},
                 {0, 1, 2, 3, 4}}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return info.param.name; });

// Random adds, deletes and walks (with changes made during the walks) against a plain model of the
// same rules: members in entering order; leaving takes effect at once; entering during a walk waits
// for its end.
TEST(FilterModelTest, RandomChurnMatchesModel) {
    constexpr int Entities = 40;
    World world;
    for (int e = 0; e < Entities; ++e) world.NewEntity();
    Pool<Position>& positions = world.GetPool<Position>();
    Pool<Velocity>& velocities = world.GetPool<Velocity>();
    Pool<Marker>& markers = world.GetPool<Marker>();
    Filter& filter = world.GetFilter<Position, Velocity>();

    std::vector<int> members;
    // Kept apart from members so that an entity which leaves and returns during a walk does not
    // count as a member again until that walk is over.
    std::vector<int> waiting;
    bool walking = false;
    auto matches = [&](int e) { return positions.Has(e) && velocities.Has(e); };
    auto isMember = [&](int e) { return std::find(members.begin(), members.end(), e) != members.end(); };

    // The fixed seed repeats the same sequence in every run, so a step number in a failure message
    // can be reproduced.
    std::mt19937 random(12345);
    auto randomChange = [&] {
        const int e = static_cast<int>(random() % Entities);
        const int kind = static_cast<int>(random() % 3);
        const bool add = random() % 2 == 0;
        const bool before = matches(e);
        if (kind == 2) {
            // A type outside the filter: must not change it.
            add && !markers.Has(e) ? (void)markers.Add(e) : markers.Del(e);
            return;
        }
        if (add) {
            if (kind == 0 && !positions.Has(e)) positions.Add(e);
            if (kind == 1 && !velocities.Has(e)) velocities.Add(e);
        } else {
            // Unlike the adds, deletes are not guarded by Has, so some hit an entity without the
            // component. The match is then the same before and after, and the filter must not
            // change either.
            kind == 0 ? positions.Del(e) : velocities.Del(e);
        }
        const bool now = matches(e);
        if (before && !now) {
            members.erase(std::remove(members.begin(), members.end(), e), members.end());
            waiting.erase(std::remove(waiting.begin(), waiting.end(), e), waiting.end());
        }
        // Only a switch from not matching to matching is an entry; adding one type while the other
        // is absent leaves both lists alone.
        if (!before && now) (walking ? waiting : members).push_back(e);
    };

    for (int step = 0; step < 4000; ++step) {
        randomChange();
        // Walks on every 25th step, 160 in all. The one at step 0 is over an empty filter, since a
        // single change cannot give an entity both types.
        if (step % 25 != 0) continue;

        // A copy is needed because randomChange erases from members while the walk below is going
        // on.
        const std::vector<int> snapshot = members;
        std::vector<int> expected;
        std::vector<int> visited;
        walking = true;
        std::size_t next = 0;
        for (int entity : filter) {
            // The model visits the snapshot's entities that are still members when reached.
            while (next < snapshot.size() && !isMember(snapshot[next])) ++next;
            // Fails if the filter yields an entity after the model has run out, and keeps the next
            // line from reading past the snapshot.
            ASSERT_LT(next, snapshot.size()) << "step " << step;
            expected.push_back(snapshot[next++]);
            visited.push_back(entity);
            // Comes after the expected entity is recorded, so a change can affect only the
            // entities still to be reached.
            if (random() % 4 == 0) randomChange();
        }
        while (next < snapshot.size() && !isMember(snapshot[next])) ++next;
        // Entities deleted from the tail have just been skipped, so anything left over is a member
        // the filter failed to visit.
        EXPECT_EQ(next, snapshot.size()) << "walk ended early at step " << step;
        walking = false;
        // Mirrors the end of the outermost walk: waiting entities join behind the members, in the
        // order they entered.
        members.insert(members.end(), waiting.begin(), waiting.end());
        waiting.clear();

        ASSERT_EQ(visited, expected) << "step " << step;
        ASSERT_EQ(Walk(filter), members) << "step " << step;
        ASSERT_EQ(filter.Count(), static_cast<int>(members.size())) << "step " << step;
    }
}

TEST(FilterDeathTest, FirstOfAnEmptyFilterAsserts) {
    World world;
    Filter& filter = world.GetFilter<Position>();
    // The statement runs in a child process that must die with this text in its error output, so
    // the test run itself carries on.
    EXPECT_DEATH(filter.First(), "First on an empty filter");
}

}  // namespace
}  // namespace engine::ecs::testing
