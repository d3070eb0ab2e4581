#pragma once

#include "Code/Game/Arta/AimMarker.hpp"
#include "Code/Game/Arta/BombLaunchPointMarker.hpp"
#include "Code/Game/Arta/GunMarker.hpp"
#include "Code/Game/Arta/HeroSettings.hpp"
#include "Code/Game/Arta/c_Aim.hpp"
#include "Code/Game/Arta/c_Gun.hpp"
#include "Code/Game/Arta/c_MovingAim.hpp"
#include "Code/Game/Arta/c_Shot.hpp"
#include "Code/Game/Arta/c_Timer.hpp"
#include "Code/Game/Arta/m_Aim.hpp"
#include "Code/Game/Arta/m_Arta.hpp"
#include "Code/Game/Cube/c_Move.hpp"
#include "Code/Game/Cube/c_Rotate.hpp"
#include "engine/core/Object.hpp"
#include "engine/ecs/Inject.hpp"

namespace Code::Game::Arta {

/// Creates the artillery entity (entity 0 of a level) from the hero settings and the scene's markers.
class i_Arta final : public engine::ecs::IInitSystem {
public:
    void Init(engine::ecs::SystemGroup& systems) override;

private:
    // Pool members carry the names of their components, so the types are spelled out in full.
    engine::ecs::PoolInject<Cube::c_Rotate> c_RotatePool{this};
    engine::ecs::PoolInject<Cube::c_Move> c_Move{this};
    engine::ecs::PoolInject<Arta::m_Arta> m_Arta{this};
    engine::ecs::PoolInject<Arta::m_Aim> m_Aim{this};
    engine::ecs::PoolInject<Arta::c_Gun> c_Gun{this};
    engine::ecs::PoolInject<Arta::c_Aim> c_Aim{this};
    engine::ecs::PoolInject<Arta::c_Timer> c_TimerBeforeShot{this};
    engine::ecs::PoolInject<Arta::c_Shot> c_Shot{this};
    engine::ecs::PoolInject<Arta::c_MovingAim> c_AimMoving{this};

    engine::ecs::CustomInject<engine::Ref<HeroSettings>> _heroSettings{this};
    engine::ecs::CustomInject<engine::Ref<GunMarker>> _gunMarker{this};
    engine::ecs::CustomInject<engine::Ref<AimMarker>> _aimMarker{this};
    engine::ecs::CustomInject<engine::Ref<BombLaunchPointMarker>> _bombLaunchPointMarker{this};
};

}  // namespace Code::Game::Arta
