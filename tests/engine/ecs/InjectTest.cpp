/*
 * Checks how a system group fills the injection slots that a system declares as members. Mover
 * hands itself to each slot, the fixture moves a Mover into the group, and Inject then ties the
 * pool and filter slots to the world's own objects and matches the passed elements to the custom
 * slots by exact type. A slot has to be filled before its Value is read; the death test reads
 * slots that are still empty.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/ecs/Inject.hpp"
#include "engine/ecs/SystemGroup.hpp"
#include "tests/engine/ecs/Components.hpp"

namespace engine::ecs::testing {
namespace {

struct Settings {
    int speed;
};
struct OtherSettings {
    int speed;
};
class SceneThing : public Object {};

class Mover final : public IRunSystem {
public:
    FilterInject<Position, Velocity> filter{this};
    PoolInject<Position> positions{this};
    PoolInject<Velocity> velocities{this};
    CustomInject<Settings> settings{this};
    CustomInject<Ref<SceneThing>> thing{this};

    void Run(SystemGroup&) override {
        // Get throws for an entity without the component, so this loop relies on the filter
        // yielding entities that hold both Position and Velocity.
        for (int entity : filter.Value())
            positions.Value().Get(entity).x += velocities.Value().Get(entity).dx * settings.Value().speed;
    }
};

class InjectTest : public ::testing::Test {
protected:
    InjectTest() {
        auto mover = std::make_unique<Mover>();
        // Taken before the move, because afterwards the group owns the system and the local
        // pointer is null.
        _mover = mover.get();
        _group.Add(std::move(mover));
    }

    World _world;
    SystemGroup _group{_world};
    Mover* _mover;
};

TEST_F(InjectTest, FillsPoolsAndFiltersWithTheWorlds) {
    _group.Inject();
    EXPECT_EQ(&_mover->positions.Value(), &_world.GetPool<Position>());
    EXPECT_EQ(&_mover->velocities.Value(), &_world.GetPool<Velocity>());
    EXPECT_EQ(&_mover->filter.Value(), (&_world.GetFilter<Position, Velocity>()));
}

TEST_F(InjectTest, InjectedSystemWorksOnTheWorld) {
    _group.Inject({Settings{3}});
    const int entity = _world.NewEntity();
    _world.GetPool<Position>().Add(entity).x = 1.0f;
    _world.GetPool<Velocity>().Add(entity).dx = 2.0f;
    _group.Run();
    // Starting x 1 plus dx 2 times the injected speed 3 gives 7.
    EXPECT_EQ(_world.GetPool<Position>().Get(entity).x, 7.0f);
}

TEST_F(InjectTest, CustomSlotTakesTheFirstElementOfExactlyItsType) {
    SceneThing first;
    SceneThing second;
    // A raw pointer and a look-alike struct do not fit; the first fitting element wins.
    _group.Inject({std::any(&first), OtherSettings{1}, Settings{2}, Ref<SceneThing>(first), Settings{3},
                   Ref<SceneThing>(second)});
    EXPECT_EQ(_mover->settings.Value().speed, 2);
    EXPECT_EQ(_mover->thing.Value().Get(), &first);
    // Pools and filters are filled by the same call.
    EXPECT_EQ(&_mover->positions.Value(), &_world.GetPool<Position>());
}

TEST_F(InjectTest, InjectionWithoutAFittingElementKeepsTheValue) {
    _group.Inject({Settings{4}});
    // OtherSettings has the same layout but another type, and the next call passes nothing, so the
    // 4 from the first call must survive both.
    _group.Inject({OtherSettings{9}});
    _group.Inject();
    EXPECT_EQ(_mover->settings.Value().speed, 4);
}

TEST_F(InjectTest, ReachesEverySystemOfTheGroup) {
    auto second = std::make_unique<Mover>();
    Mover* secondMover = second.get();
    _group.Add(std::move(second));
    _group.Inject({Settings{5}});
    EXPECT_EQ(_mover->settings.Value().speed, 5);
    EXPECT_EQ(secondMover->settings.Value().speed, 5);
    EXPECT_EQ(&secondMover->filter.Value(), &_mover->filter.Value());
}

using InjectDeathTest = InjectTest;

TEST_F(InjectDeathTest, SlotUsedBeforeInjectionAssertsNamingItsType) {
    EXPECT_DEATH(_mover->positions.Value(), "PoolInject<Position>");
    EXPECT_DEATH(_mover->filter.Value(), "FilterInject<Position, Velocity>");
    // Without elements this fills the pool and filter slots but leaves the custom ones unset, so
    // the two reads below still assert.
    _group.Inject();
    EXPECT_DEATH(_mover->settings.Value(), "CustomInject<.*Settings>");
    EXPECT_DEATH(_mover->thing.Value(), "CustomInject<engine::Ref<.*SceneThing>>");
}

}  // namespace
}  // namespace engine::ecs::testing
