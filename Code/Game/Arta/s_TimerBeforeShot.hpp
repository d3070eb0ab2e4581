#pragma once

#include "Code/Game/Arta/HeroSettings.hpp"
#include "Code/Game/Arta/c_ChangeCamera.hpp"
#include "Code/Game/Arta/c_Shot.hpp"
#include "Code/Game/Arta/c_Timer.hpp"
#include "engine/core/Object.hpp"
#include "engine/ecs/Inject.hpp"
#include "engine/ecs/Systems.hpp"

namespace Code::Game::Arta {

/// Keeps the reload clock and the hold clock; on the frame the pointer is released it arms the shot
/// when the gun is loaded and the hold did not last too long.
class s_TimerBeforeShot final : public engine::ecs::IRunSystem {
public:
    void Run(engine::ecs::SystemGroup& systems) override;

private:
    engine::ecs::FilterInject<Arta::c_Timer> _filter{this};
    engine::ecs::FilterInject<Arta::c_ChangeCamera> _filterCamera{this};
    engine::ecs::PoolInject<Arta::c_ChangeCamera> c_ChangeCamera{this};
    engine::ecs::PoolInject<Arta::c_Timer> c_Timer{this};
    engine::ecs::PoolInject<Arta::c_Shot> c_Shot{this};
    engine::ecs::CustomInject<engine::Ref<HeroSettings>> _heroSettings{this};
};

}  // namespace Code::Game::Arta
