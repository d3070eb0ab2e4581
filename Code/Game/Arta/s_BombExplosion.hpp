#pragma once

#include <glm/vec3.hpp>

#include "Code/Game/Arta/c_Bomb.hpp"
#include "Code/Game/Arta/c_CounterAllTanks.hpp"
#include "Code/Game/Arta/c_Tank.hpp"
#include "Code/Game/Arta/r_BombExplode.hpp"
#include "engine/async/Task.hpp"
#include "engine/ecs/Inject.hpp"
#include "engine/ecs/Systems.hpp"

namespace Code::Game::Arta {

/// Turns the explosion request of a flying shell into its one outcome: the first collider within
/// reach decides between a tank hit (counted, rocked, burning, its wreck thrown 700 ms later) and a
/// ground hit (the shell's burst, its light out).
class s_BombExplosion final : public engine::ecs::IRunSystem {
public:
    void Run(engine::ecs::SystemGroup& systems) override;

private:
    void TankExplode(int tankEntity, glm::vec3 position);
    glm::vec3 BombExplode();
    void CountDestroyedTanks();
    /// The delayed part of a tank's destruction; started and not awaited.
    engine::async::Task<void> Delay(int tankEntity, glm::vec3 position);

    engine::ecs::FilterInject<Arta::r_BombExplode> _filter{this};
    engine::ecs::FilterInject<Arta::c_Tank> _filterTank{this};
    engine::ecs::FilterInject<Arta::c_CounterAllTanks> _filterCounterTanks{this};
    engine::ecs::FilterInject<Arta::c_Bomb> _filterBomb{this};
    engine::ecs::PoolInject<Arta::r_BombExplode> r_BombExplode{this};
    engine::ecs::PoolInject<Arta::c_Bomb> c_Bomb{this};
    engine::ecs::PoolInject<Arta::c_Tank> c_Tank{this};
    engine::ecs::PoolInject<Arta::c_CounterAllTanks> c_CounterTanks{this};
};

}  // namespace Code::Game::Arta
