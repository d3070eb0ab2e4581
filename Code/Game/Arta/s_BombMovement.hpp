#pragma once

#include "Code/Game/Arta/c_Bomb.hpp"
#include "Code/Game/Arta/r_BombExplode.hpp"
#include "engine/ecs/Inject.hpp"
#include "engine/ecs/Systems.hpp"

namespace Code::Game::Arta {

/// Flies the shell on a quadratic Bezier curve over the height point in one second of frame time,
/// raising and updating the explosion request in the last three tenths, and hides it at the end.
class s_BombMovement final : public engine::ecs::IRunSystem {
public:
    void Run(engine::ecs::SystemGroup& systems) override;

private:
    engine::ecs::FilterInject<Arta::c_Bomb> _filter{this};
    engine::ecs::PoolInject<Arta::c_Bomb> c_Bomb{this};
    engine::ecs::PoolInject<Arta::r_BombExplode> r_Exprlosion{this};
};

}  // namespace Code::Game::Arta
