// The trace's entities: every component of a level's world, each field under the name the game's data
// model gives it, checked against that model's table rather than against the code that writes them.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "Code/Game/Arta/r_BombExplode.hpp"
#include "app/GameTrace.hpp"
#include "engine/ecs/IPool.hpp"
#include "tests/Code/Game/Systems/ArenaFixture.hpp"

namespace barrage::testing::systems {
namespace {

using Names = std::set<std::string>;

// Every component of a level's world and its fields.
const std::map<std::string, Names>& DataModel() {
    // Built once, on the first call, and returned by reference. The tests compare an iterator from
    // one call with end() from another, which is valid only because both calls give the same map.
    static const std::map<std::string, Names> model{
        {"c_Rotate", {"transform"}},
        {"c_Move", {"transform"}},
        {"c_Aim", {"transform", "defaultScaleAim", "minScaleAim", "currentScaleAim"}},
        {"c_MovingAim", {"isMoving", "clampPosX", "clampPosZ", "speedIncreaseAim", "speedDecreaseAim"}},
        {"c_Timer", {"Time", "TimeIsOver", "timeReload", "isReload"}},
        {"c_Gun", {"transform"}},
        {"m_Arta", {}},
        {"m_Aim", {}},
        {"c_Shot", {"_isShot"}},
        {"m_UpDownCamera", {}},
        {"c_ChangeCamera", {"timeBeforeChangeCameras", "isChancge", "isShakeCamera"}},
        {"c_Bomb",
         {"groundHit", "light", "bomb", "meshRenderer", "start", "height", "end", "isFlight", "isAlmostArrived",
          "flyTime"}},
        {"r_BombExplode", {"positionExplode", "isExplode"}},
        {"c_CounterAllTanks", {"allTanks", "countDestroyedTanks", "isAllTanksDestroyed"}},
        {"c_Tank",
         {"destroyTank", "chineseTank", "tankTransform", "hitParticleSystem", "explosionParticleSystem", "rigidbody",
          "isDestroyed", "isMove", "isDroveUpClose"}},
        {"c_TankMove",
         {"tankSettings", "tankTransform", "targetMove", "speed", "timeLeft", "randomMoveDuration",
          "randomStopDuration", "isMoving", "isStopping"}},
    };
    return model;
}

class GameTraceTest : public ArenaTest {};

TEST_F(GameTraceTest, EveryComponentOfALevelsWorldIsTracedWithEveryFieldUnderItsName) {
    Open();
    StartBattle();
    // r_BombExplode exists only around a shell's hit, so a shot has to be played before the world
    // holds every component in the table.
    HoldFor(2);
    ReleaseFor();
    HoldFor(10);
    ReleaseFor();  // fires
    // Into the hit window, where the shell entity also holds its explosion request.
    for (int frame = 0; frame < 60 && !Has<Code::Game::Arta::r_BombExplode>(ShellEntity); ++frame) game.Idle(1);
    // The loop above also ends after 60 frames without a hit. Stopping here names that cause,
    // instead of a missing component at the very end.
    ASSERT_TRUE(Has<Code::Game::Arta::r_BombExplode>(ShellEntity));

    const auto entities = app::DescribeEntities(World());
    ASSERT_EQ(entities.size(), static_cast<std::size_t>(World().EntityCount()));
    std::set<std::string> seen;
    for (const auto& entity : entities) {
        const int id = entity["id"];
        // Counts the pools that hold this entity, each true adding one. The trace must list as
        // many components, so one that the writer leaves out is caught even when its name is
        // unknown here.
        std::size_t pools = 0;
        for (const engine::ecs::IPool* pool : World().Pools()) pools += pool->Has(id);
        const auto& components = entity["components"];
        EXPECT_EQ(components.size(), pools) << "entity " << id << ": a component is missing from the trace";
        for (const auto& [name, fields] : components.items()) {
            seen.insert(name);
            const auto model = DataModel().find(name);
            // A failed ASSERT leaves the test body, so model->second below is never read through
            // end().
            ASSERT_NE(model, DataModel().end()) << "entity " << id << " traces an unknown component " << name;
            // Marker components such as m_Arta have an empty field set. A null value would also
            // yield no fields and pass the comparison below, so it is ruled out here.
            ASSERT_TRUE(fields.is_object()) << name << " is traced without its fields";
            Names traced;
            for (const auto& [field, value] : fields.items()) traced.insert(field);
            // Comparing whole sets fails on a missing field as well as on an extra or misspelt
            // one; the order of fields does not matter.
            EXPECT_EQ(traced, model->second) << name << " of entity " << id;
        }
    }
    // The other direction: the loop proved that each traced name is in the table, and this proves
    // that each name in the table was traced on at least one entity.
    Names expected;
    for (const auto& [name, fields] : DataModel()) expected.insert(name);
    EXPECT_EQ(seen, expected);
}

TEST_F(GameTraceTest, ReferencesAreTracedAsHierarchyPathsAndValuesAsTheyAre) {
    Open();
    const auto entities = app::DescribeEntities(World());
    // The entity constant is used as a position in the array, so this relies on entities being
    // listed in the order of their ids.
    const auto& tank = entities[FirstTankEntity]["components"]["c_Tank"];
    EXPECT_EQ(tank["tankTransform"], "Tanks/Tank1");
    EXPECT_EQ(tank["destroyTank"], "Tanks/Tank1/Wreck");
    EXPECT_EQ(tank["isDestroyed"], false);
    EXPECT_EQ(entities[ShellEntity]["components"]["c_Bomb"]["bomb"], nullptr) << "no shell before the first shot";
    EXPECT_EQ(entities[CounterEntity]["components"]["c_CounterAllTanks"]["allTanks"], 3);
    // A plain number in JSON has size 1, so a size of 3 shows that the vector is traced with its
    // three components.
    EXPECT_EQ(entities[ArtilleryEntity]["components"]["c_Aim"]["currentScaleAim"].size(), 3u);
}

}  // namespace
}  // namespace barrage::testing::systems
