#pragma once

#include "engine/core/SceneObject.hpp"
#include "engine/ui/Button.hpp"

namespace Code::VantrelCodeSubmodule::HUD::Screens {

/// The first button on a screen's object or its descendants, inactive ones included. A screen without
/// one is a broken scene: MissingReferenceError naming the screen.
engine::ui::Button& FindScreenButton(engine::Component& screen);

}  // namespace Code::VantrelCodeSubmodule::HUD::Screens
