/*
 * Enters the game's component types into the registry, each under a text name. The function keeps
 * no state and only writes to the registry it is given, so it has to run before anything looks one
 * of these names up. Systems such as s_Move are not components and have no entry. A new component
 * needs both its include above and a line in the function.
 */
#include "Code/Game/GameComponents.hpp"

#include "Code/Game/Arta/AimHUDView.hpp"
#include "Code/Game/Arta/AimMarker.hpp"
#include "Code/Game/Arta/BombLaunchPointMarker.hpp"
#include "Code/Game/Arta/GunMarker.hpp"
#include "Code/Game/Arta/HeroSettings.hpp"
#include "Code/Game/Arta/TankDestroyEffectView.hpp"
#include "Code/Game/Arta/TankSettings.hpp"
#include "Code/Game/CapsuleMarker.hpp"
#include "Code/Game/ChineseTankView.hpp"
#include "Code/Game/CollisionHandler.hpp"
#include "Code/Game/CubeMarker.hpp"
#include "Code/Game/DestroyTankView.hpp"
#include "Code/Game/Feedback/BattleFeedback.hpp"
#include "Code/Game/Feedback/SoundToggle.hpp"
#include "Code/Game/FinishPointMarker.hpp"
#include "Code/Game/HeightPointMarker.hpp"
#include "Code/Game/Level/LevelEntryPoint.hpp"
#include "Code/Game/Level/LevelSettings.hpp"
#include "Code/Game/TankHitEffectView.hpp"
#include "Code/Game/UnitView.hpp"
#include "Code/VantrelCodeSubmodule/CollisionHandling/CustomCubeCollider.hpp"
#include "Code/VantrelCodeSubmodule/CollisionHandling/CustomPlaneCollider.hpp"
#include "Code/VantrelCodeSubmodule/CollisionHandling/CustomSphereCollider.hpp"
#include "Code/VantrelCodeSubmodule/CollisionHandling/QuillPhysics/CustomCubeCollider.hpp"
#include "Code/VantrelCodeSubmodule/CollisionHandling/QuillPhysics/CustomPlaneCollider.hpp"
#include "Code/VantrelCodeSubmodule/CollisionHandling/QuillPhysics/CustomSphereCollider.hpp"
#include "Code/VantrelCodeSubmodule/Components/DontDestroyOnLoad.hpp"
#include "Code/VantrelCodeSubmodule/Services/Camera/CameraNameMarker.hpp"
#include "Code/VantrelCodeSubmodule/Services/Camera/CamerasTargetsSettings.hpp"

namespace Code::Game {

// The alias shortens the collider lines at the end, where two sets of shapes share their class
// names.
void RegisterGameComponents(engine::assets::ComponentRegistry& registry) {
    namespace Collision = VantrelCodeSubmodule::CollisionHandling;

    // The name is a literal and does not follow the class: renaming the C++ type leaves the key as
    // it was, and changing the literal changes the key for everyone who uses it.
    registry.RegisterComponent<Arta::HeroSettings>("HeroSettings");
    registry.RegisterComponent<Arta::AimMarker>("AimMarker");
    registry.RegisterComponent<Arta::GunMarker>("GunMarker");
    registry.RegisterComponent<Arta::BombLaunchPointMarker>("BombLaunchPointMarker");
    // The type has no members of its own; its presence on an object is all it tells. The same
    // holds for DestroyTankView and CubeMarker below.
    registry.RegisterComponent<FinishPointMarker>("FinishPointMarker");
    registry.RegisterComponent<HeightPointMarker>("HeightPointMarker");
    registry.RegisterComponent<Arta::AimHUDView>("AimHUDView");
    registry.RegisterComponent<Arta::TankSettings>("TankSettings");
    registry.RegisterComponent<ChineseTankView>("ChineseTankView");
    registry.RegisterComponent<DestroyTankView>("DestroyTankView");
    registry.RegisterComponent<TankHitEffectView>("TankHitEffectView");
    registry.RegisterComponent<Arta::TankDestroyEffectView>("TankDestroyEffectView");
    // BattleFeedback searches the scene for this type and for HeroSettings, and shows nothing new
    // in LateUpdate while either is absent.
    registry.RegisterComponent<Level::LevelEntryPoint>("LevelEntryPoint");
    registry.RegisterComponent<Level::LevelSettings>("LevelSettings");
    // This type describes its scene fields, such as Ring and Gauge, through its static Describe.
    registry.RegisterComponent<Feedback::BattleFeedback>("BattleFeedback");
    // In contrast, SoundToggle declares no fields and takes its label and button from its own
    // object in Start.
    registry.RegisterComponent<Feedback::SoundToggle>("SoundToggle");
    registry.RegisterComponent<UnitView>("UnitView");
    registry.RegisterComponent<CollisionHandler>("CollisionHandler");
    registry.RegisterComponent<CapsuleMarker>("CapsuleMarker");
    registry.RegisterComponent<CubeMarker>("CubeMarker");
    // Only the class name is used and the namespaces are dropped, so short names must stay unique
    // across all entries.
    registry.RegisterComponent<VantrelCodeSubmodule::Services::Camera::CameraNameMarker>("CameraNameMarker");
    registry.RegisterComponent<VantrelCodeSubmodule::Services::Camera::CamerasTargetsSettings>(
        "CamerasTargetsSettings");
    registry.RegisterComponent<VantrelCodeSubmodule::Components::DontDestroyOnLoad>("DontDestroyOnLoad");
    // The shapes exist in two namespaces; the second set is named with its namespace.
    registry.RegisterComponent<Collision::CustomCubeCollider>("CustomCubeCollider");
    registry.RegisterComponent<Collision::CustomPlaneCollider>("CustomPlaneCollider");
    registry.RegisterComponent<Collision::CustomSphereCollider>("CustomSphereCollider");
    // The prefix keeps the two cube colliders under separate keys: Collision::CustomCubeCollider
    // has the bare name, and the one in QuillPhysics gets its namespace and a dot in front.
    registry.RegisterComponent<Collision::QuillPhysics::CustomCubeCollider>("QuillPhysics.CustomCubeCollider");
    registry.RegisterComponent<Collision::QuillPhysics::CustomPlaneCollider>("QuillPhysics.CustomPlaneCollider");
    registry.RegisterComponent<Collision::QuillPhysics::CustomSphereCollider>("QuillPhysics.CustomSphereCollider");
}

}  // namespace Code::Game
