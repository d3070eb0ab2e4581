/*
 * Finds events by comparing the world's present state with what was remembered from the previous
 * call. Observe reads the screens first, then camera, timer, shell and tanks, because the tank
 * count and the refused release depend on the results before them. Each remembered value is
 * overwritten only after it has been compared.
 */
#include "Code/Game/Feedback/BattleWatch.hpp"

#include "Code/Game/Arta/c_Bomb.hpp"
#include "Code/Game/Arta/c_ChangeCamera.hpp"
#include "Code/Game/Arta/c_Tank.hpp"
#include "Code/Game/Arta/r_BombExplode.hpp"
#include "Code/VantrelCodeSubmodule/HUD/Screens/DefeatScreen.hpp"
#include "Code/VantrelCodeSubmodule/HUD/Screens/VictoryScreen.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ecs/World.hpp"

namespace Code::Game::Feedback {
namespace {

// Looks the screen up again on each call until it is found, then uses the kept reference. A screen
// under an inactive parent counts as not shown.
template <class Screen>
bool Shown(engine::SceneManager& scenes, engine::Ref<Screen>& screen) {
    if (!screen) screen = engine::Ref<Screen>(scenes.FindFirst<Screen>(true));
    return screen && screen->GetObject().ActiveInHierarchy();
}

}  // namespace

BattleFrame BattleWatch::Observe(engine::ecs::World& world, engine::SceneManager& scenes, float timeReload,
                                 float timeBeforeShot, bool held, bool released) {
    BattleFrame frame;
    const bool victory = Shown(scenes, _victoryScreen);
    const bool defeat = Shown(scenes, _defeatScreen);
    // True only on the frame the screen appears; while it stays up, _victory is already true and
    // this is false.
    frame.victoryShown = victory && !_victory;
    frame.defeatShown = defeat && !_defeat;
    _victory = victory;
    _defeat = defeat;
    // Without such an entity aiming stays false; with several, the last one visited decides.
    for (int entity : world.GetFilter<Arta::c_ChangeCamera>())
        frame.aiming = world.GetPool<Arta::c_ChangeCamera>().Get(entity).isChancge;
    for (int entity : world.GetFilter<Arta::c_Timer>())
        frame.readiness =
            ShotReadiness::Read(world.GetPool<Arta::c_Timer>().Get(entity), timeReload, timeBeforeShot, held);

    for (int entity : world.GetFilter<Arta::c_Bomb>()) {
        const Arta::c_Bomb& bomb = world.GetPool<Arta::c_Bomb>().Get(entity);
        const engine::SceneObject* shell = bomb.bomb.Get();
        // A shot is a shell whose handle differs from the last one seen. Clearing _exploded here
        // allows one explosion for each shell.
        if (shell && shell != _lastShell.Get()) {
            frame.shotFired = true;
            _exploded = false;
        }
        _lastShell = bomb.bomb;
        frame.shellFlying = bomb.isFlight;
        auto& requests = world.GetPool<Arta::r_BombExplode>();
        // The request may stay set for several frames, and _exploded makes it count once.
        if (!_exploded && requests.Has(entity) && requests.Get(entity).isExplode) {
            _exploded = true;
            frame.groundExplosion = true;  // unless a tank took it, below
        }
    }

    int destroyed = 0, wrecks = 0;
    for (int entity : world.GetFilter<Arta::c_Tank>()) {
        const Arta::c_Tank& tank = world.GetPool<Arta::c_Tank>().Get(entity);
        if (tank.isDestroyed) ++destroyed;
        if (tank.isDestroyed && tank.destroyTank && tank.destroyTank->ActiveSelf()) ++wrecks;
        if (frame.aiming && !victory && !defeat && tank.isMove && !tank.isDestroyed) ++frame.tanksDriving;
    }
    // Totals are compared, not single tanks: one destroyed last frame and three now gives two
    // explosions.
    frame.tanksExploded = destroyed - _destroyed;
    if (frame.tanksExploded > 0) frame.groundExplosion = false;
    // Wrecks have their own total, since a wreck model may become active on a later frame than the
    // destruction.
    frame.wrecksThrown = wrecks - _wrecks;
    _destroyed = destroyed;
    _wrecks = wrecks;

    // Once the level is decided, a release has nothing left to be refused for.
    frame.releaseRefused = released && _wasAiming && !frame.shotFired && !victory && !defeat;
    // Saved after its use above, so the release that switches the aiming view on is still judged
    // by the previous frame's false.
    _wasAiming = frame.aiming;
    return frame;
}

}  // namespace Code::Game::Feedback
