#pragma once

#include <memory>
#include <vector>

#include "Code/Game/Arta/AimHUDView.hpp"
#include "Code/Game/Arta/AimMarker.hpp"
#include "Code/Game/Arta/BombLaunchPointMarker.hpp"
#include "Code/Game/Arta/GunMarker.hpp"
#include "Code/Game/Arta/HeroSettings.hpp"
#include "Code/Game/Arta/TankSettings.hpp"
#include "Code/Game/FinishPointMarker.hpp"
#include "Code/Game/HeightPointMarker.hpp"
#include "Code/VantrelCodeSubmodule/ECS/SystemType.hpp"
#include "Code/VantrelCodeSubmodule/HUD/ScreenService.hpp"
#include "Code/VantrelCodeSubmodule/Services/Camera/CameraService.hpp"
#include "Code/VantrelCodeSubmodule/Services/LevelBoot/LevelService.hpp"
#include "engine/async/Task.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/OrderedMap.hpp"
#include "engine/ecs/SystemGroup.hpp"
#include "engine/ecs/World.hpp"

namespace Code::Game::Level {

/// The level's composition root: starts the services, builds the world and its four system groups,
/// injects the scene's settings and markers into the systems and runs the groups from the frame hooks.
class LevelEntryPoint final : public engine::Component {
public:
    using SystemType = VantrelCodeSubmodule::ECS::SystemType;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    /// The level's world, or null when the level could not be set up (or has been torn down).
    engine::ecs::World* World() const { return _world.get(); }
    engine::ecs::SystemGroup* Group(SystemType type) const;
    const std::shared_ptr<VantrelCodeSubmodule::Services::Camera::CameraService>& Cameras() const {
        return _cameraService;
    }

private:
    engine::async::Task<void> InitServices();
    void InitECS();
    void AddGamePlaySystems();
    void Inject();
    /// Looks up the scene's settings and markers; false (after one error line naming every missing
    /// type) when a required one is missing.
    bool FindSceneObjects();
    void RunGroup(SystemType type);

    std::unique_ptr<engine::ecs::World> _world;
    engine::OrderedMap<SystemType, std::unique_ptr<engine::ecs::SystemGroup>> _systems;
    engine::Ref<VantrelCodeSubmodule::Services::LevelBoot::LevelService> _levelService;
    engine::Ref<VantrelCodeSubmodule::HUD::ScreenService> _screenService;
    engine::Ref<Arta::HeroSettings> _heroSettings;
    std::vector<engine::Ref<Arta::TankSettings>> _tankMarkers;
    engine::Ref<Arta::GunMarker> _gunMarker;
    engine::Ref<Arta::AimMarker> _aimMarker;
    engine::Ref<Arta::BombLaunchPointMarker> _bombLaunchPointMarker;
    engine::Ref<::HeightPointMarker> _heightPointMarker;
    engine::Ref<::FinishPointMarker> _finishPointMarker;
    engine::Ref<Arta::AimHUDView> _aimHUD;
    std::shared_ptr<VantrelCodeSubmodule::Services::Camera::CameraService> _cameraService;
    bool _ready = false;
};

}  // namespace Code::Game::Level
