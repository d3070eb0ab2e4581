/*
 * Takes a snapshot of a battle: tank flags come from the level's component pool, shells from the
 * loaded scenes, tweens and waits from the engine's static counters.
 */
#include "bench/support/BattleCensus.hpp"

#include "Code/Game/Arta/c_Tank.hpp"
#include "Code/Game/Level/LevelEntryPoint.hpp"
#include "engine/async/Scheduler.hpp"
#include "engine/tween/TweenRunner.hpp"

namespace barrage::bench {

BattleCensus BattleCensus::Take(const Code::Game::Level::LevelEntryPoint& level, const engine::SceneManager& scenes) {
    BattleCensus census;
    engine::ecs::World* world = level.World();
    // Leaving here keeps the tween and wait counts at 0 too, even if some are active.
    if (!world) return census;
    auto& tanks = world->GetPool<Code::Game::Arta::c_Tank>();
    for (int entity : world->GetFilter<Code::Game::Arta::c_Tank>()) {
        const Code::Game::Arta::c_Tank& tank = tanks.Get(entity);
        ++census.tanks;
        // The flags are independent: a destroyed tank may still have isMove set, so it is excluded
        // here.
        census.driving += tank.isMove && !tank.isDestroyed ? 1 : 0;
        census.destroyed += tank.isDestroyed ? 1 : 0;
        census.atTheLine += tank.isDroveUpClose ? 1 : 0;
    }
    // Only root objects with this exact name count.
    for (const engine::Scene* scene : scenes.LoadedScenes())
        for (const engine::SceneObject* root : scene->Roots()) census.shells += root->Name() == "Shell" ? 1 : 0;
    census.tweens = engine::tween::TweenRunner::ActiveCount();
    census.pendingWaits = engine::async::Scheduler::PendingCount();
    return census;
}

}  // namespace barrage::bench
