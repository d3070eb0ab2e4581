#pragma once

#include "Code/Game/Arta/c_ChangeCamera.hpp"
#include "Code/Game/Arta/c_Gun.hpp"
#include "Code/Game/Cube/c_Rotate.hpp"
#include "engine/ecs/Inject.hpp"
#include "engine/ecs/Systems.hpp"

namespace Code::Game::Cube {

/// Opening view: a horizontal drag with the pointer held turns the gun about its up axis.
class s_Rotate final : public engine::ecs::IRunSystem {
public:
    void Run(engine::ecs::SystemGroup& systems) override;

private:
    engine::ecs::FilterInject<Arta::c_Gun, c_Rotate> _filter{this};
    engine::ecs::FilterInject<Arta::c_ChangeCamera> _filterCamera{this};
    engine::ecs::PoolInject<c_Rotate> _cRotate{this};
    engine::ecs::PoolInject<Arta::c_ChangeCamera> c_ChangeCamera{this};
};

}  // namespace Code::Game::Cube
