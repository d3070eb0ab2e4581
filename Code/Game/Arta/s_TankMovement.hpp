#pragma once

#include "Code/Game/Arta/HeroSettings.hpp"
#include "Code/Game/Arta/c_ChangeCamera.hpp"
#include "Code/Game/Arta/c_Tank.hpp"
#include "Code/Game/Arta/c_TankMove.hpp"
#include "engine/core/Object.hpp"
#include "engine/ecs/Inject.hpp"
#include "engine/ecs/Systems.hpp"

namespace Code::Game::Arta {

/// Once the battle has started, tanks alternate between standing and driving straight ahead; when one
/// starts driving, the standing tanks get new target points near the artillery and turn towards them.
class s_TankMovement final : public engine::ecs::IRunSystem {
public:
    void Run(engine::ecs::SystemGroup& systems) override;

private:
    void Move();
    void Stop();
    void UpdateFinishPoint();

    engine::ecs::FilterInject<Arta::c_Tank> _filter{this};
    engine::ecs::FilterInject<Arta::c_ChangeCamera> _filterCamera{this};
    engine::ecs::PoolInject<Arta::c_ChangeCamera> c_ChangeCamera{this};
    engine::ecs::PoolInject<Arta::c_Tank> c_Tank{this};
    engine::ecs::PoolInject<Arta::c_TankMove> r_TankMove{this};
    engine::ecs::CustomInject<engine::Ref<HeroSettings>> _heroSettings{this};
};

}  // namespace Code::Game::Arta
