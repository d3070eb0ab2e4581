#pragma once

#include <vector>

#include "Code/Game/Arta/TankSettings.hpp"
#include "Code/Game/Arta/c_CounterAllTanks.hpp"
#include "Code/Game/Arta/c_Tank.hpp"
#include "Code/Game/Arta/c_TankMove.hpp"
#include "engine/core/Object.hpp"
#include "engine/ecs/Inject.hpp"

namespace Code::Game::Arta {

struct FoundTankParts;

/// Creates the tank-counter entity (entity 3 of a level) and one entity per tank, in the order of
/// the injected settings, with every wreck hidden. A tank without its intact model, its wreck model
/// or its target object is refused with an error line and left out, so the rest of the level plays.
class i_Tank final : public engine::ecs::IInitSystem {
public:
    void Init(engine::ecs::SystemGroup& systems) override;

private:
    /// Fills the tank entity of `tank` from the `parts` of its tree; `counter` is the tank counter.
    void AddTank(engine::ecs::World& world, TankSettings& tank, const FoundTankParts& parts,
                 c_CounterAllTanks& counter);

    engine::ecs::PoolInject<Arta::c_Tank> c_Tank{this};
    engine::ecs::PoolInject<Arta::c_CounterAllTanks> c_CounterTanks{this};
    engine::ecs::PoolInject<Arta::c_TankMove> r_TankMove{this};

    engine::ecs::CustomInject<std::vector<engine::Ref<TankSettings>>> _tanksSettings{this};
};

}  // namespace Code::Game::Arta
