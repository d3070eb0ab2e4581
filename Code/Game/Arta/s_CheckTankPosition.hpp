#pragma once

#include "Code/Game/Arta/c_Tank.hpp"
#include "Code/Game/Arta/c_TankMove.hpp"
#include "Code/VantrelCodeSubmodule/HUD/ScreenService.hpp"
#include "engine/core/Object.hpp"
#include "engine/ecs/Inject.hpp"
#include "engine/ecs/Systems.hpp"

namespace Code::Game::Arta {

/// Defeat: a tank within reach of a game-over line marks every tank (they all stand still from then
/// on) and brings the defeat screen to the front.
class s_CheckTankPosition final : public engine::ecs::IRunSystem {
public:
    void Run(engine::ecs::SystemGroup& systems) override;

private:
    void CheckPosition();

    engine::ecs::FilterInject<Arta::c_Tank> _filter{this};
    engine::ecs::PoolInject<Arta::c_Tank> c_Tank{this};
    engine::ecs::PoolInject<Arta::c_TankMove> r_TankMove{this};
    engine::ecs::CustomInject<engine::Ref<VantrelCodeSubmodule::HUD::ScreenService>> _screenService{this};
};

}  // namespace Code::Game::Arta
