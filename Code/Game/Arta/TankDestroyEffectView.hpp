#pragma once

#include "engine/core/Component.hpp"

namespace Code::Game::Arta {

/// Marks the particle system that plays when a tank is destroyed.
class TankDestroyEffectView final : public engine::Component {};

}  // namespace Code::Game::Arta
