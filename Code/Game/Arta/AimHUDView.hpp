#pragma once

#include "engine/core/Component.hpp"

namespace Code::Game::Arta {

/// Marks the aim's HUD object: inactive in the opening view, shown with the aiming view.
class AimHUDView : public engine::Component {};

}  // namespace Code::Game::Arta
