#pragma once

#include <memory>

#include "Code/Game/Arta/GunMarker.hpp"
#include "Code/Game/Arta/HeroSettings.hpp"
#include "Code/Game/Arta/c_Aim.hpp"
#include "Code/Game/Arta/c_Bomb.hpp"
#include "Code/Game/Arta/c_ChangeCamera.hpp"
#include "Code/Game/Arta/c_Gun.hpp"
#include "Code/Game/Arta/c_Shot.hpp"
#include "Code/Game/FinishPointMarker.hpp"
#include "Code/VantrelCodeSubmodule/Services/Camera/CameraService.hpp"
#include "engine/core/Object.hpp"
#include "engine/ecs/Inject.hpp"
#include "engine/ecs/Systems.hpp"

namespace Code::Game::Arta {

/// Fires the armed shot: picks a landing point inside the aim ring, creates the shell, turns the
/// launch point, widens the ring, shakes the camera and hands the flight to the shell record. Also
/// ends the camera shake after its short time.
class s_Shot final : public engine::ecs::IRunSystem {
public:
    void Run(engine::ecs::SystemGroup& systems) override;

private:
    void ShakeCamera();
    void ChangeStateCamera();

    engine::ecs::FilterInject<Arta::c_Shot, Arta::c_Aim, Arta::c_Gun> _filter{this};
    engine::ecs::FilterInject<Arta::c_ChangeCamera> _filterCamera{this};
    engine::ecs::FilterInject<Arta::c_Bomb> _filterBomb{this};
    engine::ecs::PoolInject<Arta::c_Gun> c_Gun{this};
    engine::ecs::PoolInject<Arta::c_Aim> c_Aim{this};
    engine::ecs::PoolInject<Arta::c_Shot> c_Shot{this};
    engine::ecs::PoolInject<Arta::c_Bomb> c_Bomb{this};
    engine::ecs::PoolInject<Arta::c_ChangeCamera> c_ChangeCamera{this};
    engine::ecs::CustomInject<engine::Ref<GunMarker>> gunMarker{this};
    engine::ecs::CustomInject<engine::Ref<HeroSettings>> _heroSettings{this};
    engine::ecs::CustomInject<engine::Ref<::FinishPointMarker>> _finishMarker{this};
    engine::ecs::CustomInject<std::shared_ptr<VantrelCodeSubmodule::Services::Camera::CameraService>> _cameraService{
        this};
};

}  // namespace Code::Game::Arta
