#pragma once

#include "Code/Game/Arta/c_ChangeCamera.hpp"
#include "Code/Game/Arta/m_UpDownCamera.hpp"
#include "engine/ecs/Inject.hpp"

namespace Code::Game::Arta {

/// Creates the camera-state entity (entity 1 of a level): the opening view, no shake.
class i_UpDownCamera final : public engine::ecs::IInitSystem {
public:
    void Init(engine::ecs::SystemGroup& systems) override;

private:
    engine::ecs::PoolInject<Arta::m_UpDownCamera> m_UpDownCamera{this};
    engine::ecs::PoolInject<Arta::c_ChangeCamera> c_ChangeCamera{this};
};

}  // namespace Code::Game::Arta
