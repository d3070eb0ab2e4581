#pragma once

#include "engine/core/Component.hpp"

namespace Code::Game::Arta {

/// Marks the gun's turning part; shells are created at its position.
class GunMarker final : public engine::Component {};

}  // namespace Code::Game::Arta
