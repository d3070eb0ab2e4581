/*
 * Connects the defeat screen's button to the level reload; the base class's OnDestroy removes the
 * listener again.
 */
#include "Code/VantrelCodeSubmodule/HUD/Screens/DefeatScreen.hpp"

#include "Code/VantrelCodeSubmodule/HUD/Screens/ScreenButton.hpp"

namespace Code::VantrelCodeSubmodule::HUD::Screens {

void DefeatScreen::Initialise(LevelServiceRef levelService) {
    _button = FindScreenButton(*this);
    _button->AddListener([levelService] { levelService->ReloadCurrentScene(); });
}

}  // namespace Code::VantrelCodeSubmodule::HUD::Screens
