#pragma once

#include "Code/Game/Arta/c_CounterAllTanks.hpp"
#include "Code/VantrelCodeSubmodule/HUD/ScreenService.hpp"
#include "engine/core/Object.hpp"
#include "engine/ecs/Inject.hpp"
#include "engine/ecs/Systems.hpp"

namespace Code::Game::Arta {

/// Victory, once: every tank destroyed shows the victory screen and plays the confetti.
class s_AccountOfDestroyedTanks final : public engine::ecs::IRunSystem {
public:
    void Run(engine::ecs::SystemGroup& systems) override;

private:
    engine::ecs::FilterInject<Arta::c_CounterAllTanks> _filterTank{this};
    engine::ecs::PoolInject<Arta::c_CounterAllTanks> c_counterAll{this};
    engine::ecs::CustomInject<engine::Ref<VantrelCodeSubmodule::HUD::ScreenService>> _pool{this};
};

}  // namespace Code::Game::Arta
