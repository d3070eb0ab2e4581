#pragma once

#include "Code/Game/Arta/HeroSettings.hpp"
#include "Code/Game/Arta/c_ChangeCamera.hpp"
#include "Code/Game/Arta/c_MovingAim.hpp"
#include "Code/Game/Cube/c_Move.hpp"
#include "engine/core/Object.hpp"
#include "engine/ecs/Inject.hpp"
#include "engine/ecs/Systems.hpp"

namespace Code::Game::Cube {

/// Aiming view: a drag with the pointer held moves the aim over the field, within its rectangle.
class s_Move final : public engine::ecs::IRunSystem {
public:
    void Run(engine::ecs::SystemGroup& systems) override;

private:
    engine::ecs::FilterInject<c_Move, Arta::c_MovingAim> _filter{this};
    engine::ecs::FilterInject<Arta::c_ChangeCamera> _filterCamera{this};
    engine::ecs::PoolInject<c_Move> _cMove{this};
    engine::ecs::PoolInject<Arta::c_ChangeCamera> c_ChangeCamera{this};
    engine::ecs::PoolInject<Arta::c_MovingAim> c_MovingAim{this};
    engine::ecs::CustomInject<engine::Ref<Arta::HeroSettings>> _heroSettings{this};
};

}  // namespace Code::Game::Cube
