#pragma once

#include "Code/Game/Arta/c_Aim.hpp"
#include "Code/Game/Arta/c_ChangeCamera.hpp"
#include "Code/Game/Arta/c_MovingAim.hpp"
#include "engine/ecs/Inject.hpp"
#include "engine/ecs/Systems.hpp"

namespace Code::Game::Arta {

/// Aiming view: the ring widens towards its widest scale while the aim moves and tightens towards its
/// narrowest while it rests, by a fraction of the remaining distance per frame.
class s_AimScaler final : public engine::ecs::IRunSystem {
public:
    void Run(engine::ecs::SystemGroup& systems) override;

private:
    static void ChangeScale(Arta::c_Aim c_aim, float targetScale, float time);

    engine::ecs::FilterInject<Arta::c_MovingAim, Arta::c_Aim> _filter{this};
    engine::ecs::FilterInject<Arta::c_ChangeCamera> _filterCamera{this};
    engine::ecs::PoolInject<Arta::c_Aim> c_Aim{this};
    engine::ecs::PoolInject<Arta::c_MovingAim> c_MovingAim{this};
    engine::ecs::PoolInject<Arta::c_ChangeCamera> c_ChangeCamera{this};
};

}  // namespace Code::Game::Arta
