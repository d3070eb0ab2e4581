/*
 * Sets up the shell record with the two fixed points of its arc, taken from scene markers; the
 * launch point is not set here.
 */
#include "Code/Game/Arta/i_Bomb.hpp"

#include "engine/ecs/SystemGroup.hpp"

namespace Code::Game::Arta {

void i_Bomb::Init(engine::ecs::SystemGroup& systems) {
    const int shell = systems.GetWorld().NewEntity();
    auto& bomb = c_Bomb.Value().Add(shell);
    bomb.end = _finishMarker.Value()->GetTransform();
    bomb.height = _heightMarker.Value()->GetTransform();
}

}  // namespace Code::Game::Arta
