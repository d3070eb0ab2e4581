#pragma once

#include "Code/VantrelCodeSubmodule/HUD/IScreenInit.hpp"
#include "engine/core/Component.hpp"
#include "engine/ui/Button.hpp"

namespace Code::VantrelCodeSubmodule::HUD::Screens {

/// The in-game screen: its button and the R key reload the level. Not switchable: it keeps the
/// visibility the scene gives it, under the victory and defeat screens.
class GameScreen final : public engine::Component, public IScreenInit {
public:
    void Initialise(LevelServiceRef levelService) override;
    void OnDestroy() override;

private:
    engine::Ref<engine::ui::Button> _button;
};

}  // namespace Code::VantrelCodeSubmodule::HUD::Screens
