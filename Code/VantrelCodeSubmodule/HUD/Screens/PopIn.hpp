#pragma once

#include "engine/core/Transform.hpp"

namespace Code::VantrelCodeSubmodule::HUD::Screens {

/// The pop-in of a screen that appears: it jumps to three quarters of its scale and springs back
/// over 0.3 s with an elastic ease.
void PlayPopIn(engine::Transform& screen);

}  // namespace Code::VantrelCodeSubmodule::HUD::Screens
