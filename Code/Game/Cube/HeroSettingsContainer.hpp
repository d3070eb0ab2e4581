#pragma once

#include <vector>

#include "Code/Game/Arta/HeroSettings.hpp"
#include "engine/core/Object.hpp"

namespace Code::Game::Cube {

/// Holds several hero settings; nothing in the game uses it.
class HeroSettingsContainer {
public:
    std::vector<engine::Ref<Arta::HeroSettings>> heroSettings;
};

}  // namespace Code::Game::Cube
