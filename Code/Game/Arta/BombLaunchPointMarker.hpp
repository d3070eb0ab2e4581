#pragma once

#include "engine/core/Component.hpp"

namespace Code::Game::Arta {

/// Marks the point where a shell's flight starts.
class BombLaunchPointMarker final : public engine::Component {};

}  // namespace Code::Game::Arta
