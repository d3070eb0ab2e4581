#include "Code/VantrelCodeSubmodule/HUD/Screens/VictoryScreen.hpp"

#include "Code/VantrelCodeSubmodule/Analytics/VantrelAnalytics.hpp"
#include "Code/VantrelCodeSubmodule/HUD/Screens/ScreenButton.hpp"

namespace Code::VantrelCodeSubmodule::HUD::Screens {

void VictoryScreen::Initialise(LevelServiceRef levelService) {
    _button = FindScreenButton(*this);
    _button->AddListener([levelService] { levelService->LoadNextScene(); });
    // The count given right after the next level's load has only begun.
    _button->AddListener([this, levelService] {
        Analytics::VantrelAnalytics::LogLevelComplete(levelService->GetLevelsPlayed());
        // One completion per victory: a second click before the next level arrives must not report
        // the level again.
        _button->SetEnabled(false);
    });
}

void VictoryScreen::OnEnable() {
    if (_button) _button->SetEnabled(true);
    PopInScreen::OnEnable();
}

}  // namespace Code::VantrelCodeSubmodule::HUD::Screens
