/*
 * Covers what a world owns and hands out: entity ids, one pool per component type, and filters.
 * Ids grow from zero and are not recycled, pools keep their address and creation order, and
 * separate worlds share nothing. Components are released by Destroy or by the destructor,
 * whichever comes first, and a destroyed world asserts on further use apart from IsAlive.
 */
#include <gtest/gtest.h>

#include <memory>
#include <typeindex>
#include <vector>

#include "engine/ecs/World.hpp"
#include "tests/engine/ecs/Components.hpp"

namespace engine::ecs::testing {
namespace {

TEST(WorldTest, EntityIdsCountUpFromZeroInCreationOrder) {
    World world;
    EXPECT_EQ(world.EntityCount(), 0);
    for (int expected = 0; expected < 5; ++expected) EXPECT_EQ(world.NewEntity(), expected);
    EXPECT_EQ(world.EntityCount(), 5);
}

TEST(WorldTest, IdsAreNeverReusedAfterComponentsLeave) {
    World world;
    const int first = world.NewEntity();
    world.GetPool<Position>().Add(first);
    world.GetPool<Position>().Del(first);
    // Entity 0 has lost its component, but its id stays taken, so the next one is 1.
    EXPECT_EQ(world.NewEntity(), 1);
}

TEST(WorldTest, OnePoolPerComponentTypeListedInCreationOrder) {
    World world;
    // Velocity is requested first on purpose, so the list below must follow creation and not the
    // order of the type names.
    Pool<Velocity>& velocities = world.GetPool<Velocity>();
    Pool<Position>& positions = world.GetPool<Position>();
    EXPECT_EQ(&world.GetPool<Velocity>(), &velocities);
    EXPECT_EQ(&world.GetPool<Position>(), &positions);

    const std::vector<const IPool*> pools = world.Pools();
    ASSERT_EQ(pools.size(), 2u);
    EXPECT_EQ(pools[0], &velocities);
    EXPECT_EQ(pools[1], &positions);
    EXPECT_EQ(pools[0]->Type(), std::type_index(typeid(Velocity)));
    EXPECT_EQ(pools[1]->Type(), std::type_index(typeid(Position)));
}

TEST(WorldTest, WorldsDoNotShareState) {
    World a;
    World b;
    a.NewEntity();
    a.GetPool<Position>().Add(0);
    EXPECT_EQ(b.EntityCount(), 0);
    EXPECT_NE(&a.GetPool<Position>(), &b.GetPool<Position>());
    EXPECT_EQ(b.GetPool<Position>().Count(), 0);
}

TEST(WorldTest, DestroyAndDestructorReleaseComponents) {
    auto handle = std::make_shared<int>(1);
    {
        World world;
        world.NewEntity();
        world.GetPool<Holder>().Add(0).handle = handle;
        world.GetFilter<Holder>();
        // One owner is the local handle, the other is the copy inside the component, so a drop to
        // 1 proves that the component was destroyed.
        ASSERT_EQ(handle.use_count(), 2);
        world.Destroy();
        EXPECT_EQ(handle.use_count(), 1);
        EXPECT_FALSE(world.IsAlive());
    }
    {
        World world;
        world.NewEntity();
        // This world is never destroyed explicitly; leaving the scope must release the component
        // by itself.
        world.GetPool<Holder>().Add(0).handle = handle;
    }
    EXPECT_EQ(handle.use_count(), 1);
}

TEST(WorldDeathTest, DestroyedWorldRefusesUse) {
    World world;
    world.Destroy();
    EXPECT_DEATH(world.NewEntity(), "world was destroyed");
    EXPECT_DEATH(world.GetPool<Position>(), "world was destroyed");
    EXPECT_DEATH(world.GetFilter<Position>(), "world was destroyed");
    EXPECT_DEATH(world.Pools(), "world was destroyed");
    // Even a second Destroy counts as use of a destroyed world.
    EXPECT_DEATH(world.Destroy(), "world was destroyed");
}

TEST(WorldDeathTest, DestroyDuringAWalkAsserts) {
    World world;
    world.NewEntity();
    // The walk needs at least one matching entity, otherwise the loop body would not run and
    // Destroy would never be called.
    world.GetPool<Position>().Add(0);
    Filter& filter = world.GetFilter<Position>();
    EXPECT_DEATH(
        {
            for (int entity : filter) {
                (void)entity;
                world.Destroy();
            }
        },
        "while a filter is being walked");
}

}  // namespace
}  // namespace engine::ecs::testing
