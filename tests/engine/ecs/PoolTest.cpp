/*
 * Pins down the contract of a component pool: Add hands out a fresh value-initialised component,
 * Get refuses a missing one with an exception, Del ignores a missing one, and wrong use of Add
 * asserts. Removal moves another component into the freed slot, so several tests fill the pool,
 * delete from different positions and then check that the remaining data still belongs to the
 * right entities. The fixture creates the entities first, because Add demands that its entity
 * exists.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Errors.hpp"
#include "engine/ecs/World.hpp"
#include "tests/engine/ecs/Components.hpp"

namespace engine::ecs::testing {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;

class PoolTest : public ::testing::Test {
protected:
    // Ids count up from zero, so the tests can use 0 to 3 directly, and 4 is the first id that
    // does not exist.
    void SetUp() override {
        for (int i = 0; i < 4; ++i) _world.NewEntity();
    }

    World _world;
    // Both references are bound while the fixture is built, so _world has to be declared above
    // them.
    Pool<Holder>& _holders = _world.GetPool<Holder>();
    Pool<Position>& _positions = _world.GetPool<Position>();
};

TEST_F(PoolTest, AddGivesValueInitialisedComponentByReference) {
    Holder& added = _holders.Add(2);
    EXPECT_EQ(added.handle, nullptr);
    EXPECT_TRUE(added.queue.empty());
    EXPECT_TRUE(added.table.empty());
    EXPECT_EQ(added.count, 0);
    EXPECT_FALSE(added.flag);

    added.count = 5;
    EXPECT_EQ(_holders.Get(2).count, 5);
    EXPECT_EQ(&_holders.Get(2), &added);
}

TEST_F(PoolTest, ReAddAfterDelIsValueInitialisedInEverySlotPosition) {
    // Entity 0 leaves from the front (entity 1 moves into its slot), entity 1 from the back.
    for (int entity : {0, 1}) {
        Holder& h = _holders.Add(entity);
        h.handle = std::make_shared<int>(entity);
        h.queue.push_back(1);
        h.table["k"] = 2;
        h.count = 3;
        h.flag = true;
    }
    for (int entity : {0, 1}) {
        _holders.Del(entity);
        // Each field was given a non-default value above, so anything left over from the earlier
        // component would show up here.
        const Holder& again = _holders.Add(entity);
        EXPECT_EQ(again.handle, nullptr) << "entity " << entity;
        EXPECT_TRUE(again.queue.empty()) << "entity " << entity;
        EXPECT_TRUE(again.table.empty()) << "entity " << entity;
        EXPECT_EQ(again.count, 0) << "entity " << entity;
        EXPECT_FALSE(again.flag) << "entity " << entity;
    }
}

TEST_F(PoolTest, DelDestroysTheComponentAndKeepsOthersData) {
    auto handles = std::make_shared<int>(0);
    for (int entity = 0; entity < 4; ++entity) {
        Holder& h = _holders.Add(entity);
        h.handle = handles;
        h.count = entity * 10;
        // Gives as many elements as the entity's id, each holding that id: none for entity 0,
        // three 3s for entity 3. Sizes therefore differ per entity and expose mixed-up data.
        h.queue.assign(entity, entity);
        h.table["id"] = entity;
    }
    // The local pointer and the four components share ownership, which makes five. Each Del below
    // must lower the count by one at once, proving that the component is destroyed and not just
    // hidden.
    ASSERT_EQ(handles.use_count(), 5);

    _holders.Del(1);  // from the middle: entity 3 moves into the hole
    EXPECT_EQ(handles.use_count(), 4);
    _holders.Del(0);  // from the front
    EXPECT_EQ(handles.use_count(), 3);

    EXPECT_FALSE(_holders.Has(0));
    EXPECT_FALSE(_holders.Has(1));
    for (int entity : {2, 3}) {
        ASSERT_TRUE(_holders.Has(entity));
        const Holder& h = _holders.Get(entity);
        // Entity 2 must still read 20 and entity 3 must still read 30, although entity 3's
        // component was moved.
        EXPECT_EQ(h.count, entity * 10);
        EXPECT_EQ(h.queue.size(), static_cast<std::size_t>(entity));
        EXPECT_EQ(h.table.at("id"), entity);
        EXPECT_EQ(h.handle, handles);
    }
    EXPECT_EQ(_holders.Count(), 2);
}

TEST_F(PoolTest, GetOnMissingComponentThrowsNamingTypeAndEntity) {
    _positions.Add(1);
    try {
        _positions.Get(3);
        // FAIL records the failure and returns from the test; it throws nothing here that the
        // catch below could swallow.
        FAIL() << "Get on a missing component returned";
    } catch (const ArgumentError& error) {
        EXPECT_THAT(error.what(), AllOf(HasSubstr("Position"), HasSubstr("3")));
    }
    // Beyond any entity the pool has seen, and negative ids, are missing too.
    EXPECT_THROW(_positions.Get(1000), ArgumentError);
    EXPECT_THROW(_positions.Get(-1), ArgumentError);
    _positions.Del(1);
    EXPECT_THROW(_positions.Get(1), ArgumentError);
}

TEST_F(PoolTest, DelOfAbsentComponentChangesNothing) {
    _positions.Add(0).x = 1.5f;
    // Unlike Get, Del accepts an entity without the component, an id beyond all created ones and a
    // negative id. The repeated Del(0) shows that a second removal does not lower the count below
    // zero.
    _positions.Del(2);
    _positions.Del(2000);
    _positions.Del(-3);
    _positions.Del(0);
    _positions.Del(0);
    EXPECT_EQ(_positions.Count(), 0);
    _positions.Add(1).x = 2.5f;
    EXPECT_EQ(_positions.Get(1).x, 2.5f);
}

TEST_F(PoolTest, TypeErasedViewMatchesTypedAccess) {
    _positions.Add(2) = {3.0f, 4.0f};
    const IPool& erased = _positions;
    EXPECT_EQ(erased.Type(), std::type_index(typeid(Position)));
    EXPECT_TRUE(erased.Has(2));
    EXPECT_FALSE(erased.Has(1));
    ASSERT_EQ(erased.GetRaw(2), &_positions.Get(2));
    EXPECT_EQ(static_cast<const Position*>(erased.GetRaw(2))->y, 4.0f);
    // The untyped access reports a missing component with a null pointer, where the typed Get
    // would throw.
    EXPECT_EQ(erased.GetRaw(1), nullptr);
    EXPECT_EQ(erased.GetRaw(-1), nullptr);
}

using PoolDeathTest = PoolTest;

TEST_F(PoolDeathTest, AddingAPresentComponentAsserts) {
    _positions.Add(1);
    // The second Add runs in a child process whose error output is matched against the pattern, so
    // the pool in this process keeps its single component.
    EXPECT_DEATH(_positions.Add(1), "Position.*entity 1 already holds");
}

TEST_F(PoolDeathTest, AddingToAnEntityThatWasNeverCreatedAsserts) {
    EXPECT_DEATH(_positions.Add(4), "entity 4 does not exist");
    EXPECT_DEATH(_positions.Add(-1), "entity -1 does not exist");
}

}  // namespace
}  // namespace engine::ecs::testing
