#pragma once

#include "Code/VantrelCodeSubmodule/HUD/IScreen.hpp"
#include "Code/VantrelCodeSubmodule/HUD/IScreenInit.hpp"
#include "engine/core/Component.hpp"
#include "engine/ui/Button.hpp"

namespace Code::VantrelCodeSubmodule::HUD::Screens {

/// What the victory and defeat screens share: a switchable screen with one button, which pops in every
/// time it appears and lets go of its button's handlers when it is destroyed.
class PopInScreen : public engine::Component, public IScreen, public IScreenInit {
public:
    void OnEnable() override;
    void OnDestroy() override;

protected:
    engine::Ref<engine::ui::Button> _button;
};

}  // namespace Code::VantrelCodeSubmodule::HUD::Screens
