#pragma once

#include "engine/assets/ComponentRegistry.hpp"

namespace Code::Game {

/// Registers every scene component type of the game and its toolkit under the name data files use.
void RegisterGameComponents(engine::assets::ComponentRegistry& registry);

}  // namespace Code::Game
