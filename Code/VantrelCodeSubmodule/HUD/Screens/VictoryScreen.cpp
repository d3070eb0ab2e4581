#include "Code/VantrelCodeSubmodule/HUD/Screens/VictoryScreen.hpp"

#include "Code/VantrelCodeSubmodule/Analytics/VantrelAnalytics.hpp"
#include "Code/VantrelCodeSubmodule/HUD/Screens/ScreenButton.hpp"

namespace Code::VantrelCodeSubmodule::HUD::Screens {

void VictoryScreen::Initialise(LevelServiceRef levelService) {
    _button = FindScreenButton(*this);
    _button->AddListener([levelService] { levelService->LoadNextScene(); });
    // The count given right after the next level's load has only begun.
    // One completion per won level. The button itself stays live: when the next level's file is
    // refused, the player is still on this screen and clicks again to retry the load.
    _button->AddListener([this, levelService] {
        if (_completionReported) return;
        _completionReported = true;
        Analytics::VantrelAnalytics::LogLevelComplete(levelService->GetLevelsPlayed());
    });
}

}  // namespace Code::VantrelCodeSubmodule::HUD::Screens
