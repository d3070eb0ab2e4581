/*
 * Binds text names to the toolkit's C++ types by filling in the registry it is given. Scene
 * components and settings assets go through separate calls, and each call pairs one type with one
 * string. Nothing is created here, so this has to run before data that uses these names is loaded.
 */
#include "Code/VantrelCodeSubmodule/ToolkitComponents.hpp"

#include "Code/VantrelCodeSubmodule/CollisionHandling/EnginePhysics/PhysicsCollisionDetector.hpp"
#include "Code/VantrelCodeSubmodule/CollisionHandling/EnginePhysics/PhysicsTriggerDetector.hpp"
#include "Code/VantrelCodeSubmodule/GameSettings/BuildSettings.hpp"
#include "Code/VantrelCodeSubmodule/GameSettings/NamesSettings.hpp"
#include "Code/VantrelCodeSubmodule/HUD/ScreenService.hpp"
#include "Code/VantrelCodeSubmodule/HUD/Screens/DefeatScreen.hpp"
#include "Code/VantrelCodeSubmodule/HUD/Screens/GameScreen.hpp"
#include "Code/VantrelCodeSubmodule/HUD/Screens/LevelNumberLabel.hpp"
#include "Code/VantrelCodeSubmodule/HUD/Screens/VictoryScreen.hpp"
#include "Code/VantrelCodeSubmodule/Services/Effects/EffectNameMarker.hpp"
#include "Code/VantrelCodeSubmodule/Services/LevelBoot/LevelService.hpp"
#include "Code/VantrelCodeSubmodule/Services/LifeTime/LifeTimeService.hpp"

namespace Code::VantrelCodeSubmodule {

// The strings are the link to the data: a class can be renamed freely, but a changed string cuts
// off data that still holds the old one.
void RegisterToolkitComponents(engine::assets::ComponentRegistry& registry) {
    registry.RegisterComponent<Services::LevelBoot::LevelService>("LevelService");
    // Its early start comes from its ExecutionOrder of -1000000, not from its place in this list.
    registry.RegisterComponent<Services::LifeTime::LifeTimeService>("LifeTimeService");
    registry.RegisterComponent<Services::Effects::EffectNameMarker>("EffectNameMarker");
    registry.RegisterComponent<HUD::ScreenService>("ScreenService");
    registry.RegisterComponent<HUD::Screens::GameScreen>("GameScreen");
    registry.RegisterComponent<HUD::Screens::VictoryScreen>("VictoryScreen");
    registry.RegisterComponent<HUD::Screens::DefeatScreen>("DefeatScreen");
    registry.RegisterComponent<HUD::Screens::LevelNumberLabel>("LevelNumberLabel");
    registry.RegisterComponent<CollisionHandling::EnginePhysics::PhysicsCollisionDetector>("PhysicsCollisionDetector");
    registry.RegisterComponent<CollisionHandling::EnginePhysics::PhysicsTriggerDetector>("PhysicsTriggerDetector");
    // Settings are assets, not parts of a scene object; LevelService holds its BuildSettings
    // through a shared pointer.
    registry.RegisterAsset<GameSettings::BuildSettings>("BuildSettings");
    registry.RegisterAsset<GameSettings::NamesSettings>("NamesSettings");
}

}  // namespace Code::VantrelCodeSubmodule
