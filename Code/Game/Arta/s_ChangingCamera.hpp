#pragma once

#include <memory>

#include "Code/Game/Arta/AimHUDView.hpp"
#include "Code/Game/Arta/c_ChangeCamera.hpp"
#include "Code/Game/Arta/m_UpDownCamera.hpp"
#include "Code/VantrelCodeSubmodule/Services/Camera/CameraService.hpp"
#include "engine/core/Object.hpp"
#include "engine/ecs/Inject.hpp"
#include "engine/ecs/Systems.hpp"

namespace Code::Game::Arta {

/// The first still tap (a release in a frame without pointer movement) starts the battle: the
/// top-down view, the aim HUD, and the flag that lets aiming, firing and the tanks run.
class s_ChangingCamera final : public engine::ecs::IRunSystem {
public:
    void Run(engine::ecs::SystemGroup& systems) override;

private:
    engine::ecs::FilterInject<Arta::c_ChangeCamera, Arta::m_UpDownCamera> _filter{this};
    engine::ecs::CustomInject<std::shared_ptr<VantrelCodeSubmodule::Services::Camera::CameraService>> _cameraService{
        this};
    engine::ecs::CustomInject<engine::Ref<AimHUDView>> _aimHud{this};
    engine::ecs::PoolInject<Arta::c_ChangeCamera> c_ChangeCamera{this};
};

}  // namespace Code::Game::Arta
