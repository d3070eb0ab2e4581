#pragma once

#include "Code/VantrelCodeSubmodule/HUD/IScreen.hpp"
#include "Code/VantrelCodeSubmodule/HUD/IScreenInit.hpp"
#include "engine/core/Component.hpp"
#include "engine/ui/Button.hpp"

namespace Code::VantrelCodeSubmodule::HUD::Screens {

/// The victory screen: its button loads the next level, then reports the level complete.
class VictoryScreen final : public engine::Component, public IScreen, public IScreenInit {
public:
    void Initialise(LevelServiceRef levelService) override;
    /// Pops in every time the screen appears.
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::ui::Button> _button;
};

}  // namespace Code::VantrelCodeSubmodule::HUD::Screens
