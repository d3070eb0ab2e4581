#pragma once

#include "Code/Game/Arta/HeroSettings.hpp"
#include "engine/core/Object.hpp"

namespace Code::Game::Cube {

/// Part of the data model; no system uses it.
struct c_HeroSettings {
    engine::Ref<Arta::HeroSettings> heroSettings;
};

}  // namespace Code::Game::Cube
