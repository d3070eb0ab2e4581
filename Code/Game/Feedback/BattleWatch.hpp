// What happened in the battle this frame, told apart by comparing the level's world with the last
// frame's look at it: shots, refused releases, explosions, wrecks, driving tanks, the result screens.
// It reads the world and the screens only; the gameplay systems never know it is there.
#pragma once

#include "Code/Game/Feedback/ShotReadiness.hpp"
#include "Code/VantrelCodeSubmodule/HUD/Screens/DefeatScreen.hpp"
#include "Code/VantrelCodeSubmodule/HUD/Screens/VictoryScreen.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class SceneManager;
class SceneObject;
}  // namespace engine
namespace engine::ecs {
class World;
}

namespace Code::Game::Feedback {

struct BattleFrame {
    /// The aiming view is on.
    bool aiming = false;
    bool shotFired = false;
    /// A release in the aiming view that fired nothing (the battle-starting tap is not one).
    bool releaseRefused = false;
    /// A shell is in flight.
    bool shellFlying = false;
    bool groundExplosion = false;
    int tanksExploded = 0;
    int wrecksThrown = 0;
    /// Tanks driving while the battle is undecided.
    int tanksDriving = 0;
    bool victoryShown = false;
    bool defeatShown = false;
    ShotReadiness readiness;
};

class BattleWatch {
public:
    /// Looks at the world after the frame's systems ran; `released` and `held` are the pointer's state.
    BattleFrame Observe(engine::ecs::World& world, engine::SceneManager& scenes, float timeReload, float timeBeforeShot,
                        bool held, bool released);

private:
    bool _wasAiming = false;
    // A handle, not an address: a new shell may take the memory of the one before.
    engine::Ref<engine::SceneObject> _lastShell;
    bool _exploded = false;
    int _destroyed = 0;
    int _wrecks = 0;
    bool _victory = false;
    bool _defeat = false;
    // Found once: a search of the whole scene every frame costs more than the rest of the watch.
    engine::Ref<VantrelCodeSubmodule::HUD::Screens::VictoryScreen> _victoryScreen;
    engine::Ref<VantrelCodeSubmodule::HUD::Screens::DefeatScreen> _defeatScreen;
};

}  // namespace Code::Game::Feedback
