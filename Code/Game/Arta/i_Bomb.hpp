#pragma once

#include "Code/Game/Arta/c_Bomb.hpp"
#include "Code/Game/FinishPointMarker.hpp"
#include "Code/Game/HeightPointMarker.hpp"
#include "engine/core/Object.hpp"
#include "engine/ecs/Inject.hpp"

namespace Code::Game::Arta {

/// Creates the shell entity (entity 2 of a level). No shell exists until the first shot; only the
/// arc's apex and target point are known.
class i_Bomb final : public engine::ecs::IInitSystem {
public:
    void Init(engine::ecs::SystemGroup& systems) override;

private:
    engine::ecs::PoolInject<Arta::c_Bomb> c_Bomb{this};

    engine::ecs::CustomInject<engine::Ref<FinishPointMarker>> _finishMarker{this};
    engine::ecs::CustomInject<engine::Ref<HeightPointMarker>> _heightMarker{this};
};

}  // namespace Code::Game::Arta
