/*
 * Wires two triggers, the screen's button and a key check on the update stream, to the same level
 * reload.
 */
#include "Code/VantrelCodeSubmodule/HUD/Screens/GameScreen.hpp"

#include "Code/VantrelCodeSubmodule/HUD/Screens/ScreenButton.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/UpdateStream.hpp"

namespace Code::VantrelCodeSubmodule::HUD::Screens {

void GameScreen::Initialise(LevelServiceRef levelService) {
    _button = FindScreenButton(*this);
    _button->AddListener([levelService] { levelService->ReloadCurrentScene(); });
    auto subscription = engine::ui::UpdateAsObservable(*this)
                            .Where([](const int&) { return engine::Input::GetKeyDown("R"); })
                            .Subscribe([levelService](const int&) { levelService->ReloadCurrentScene(); });
    // The subscription is tied to this component instead of being kept in a field, so OnDestroy
    // has only the button to clear.
    engine::ui::AddTo(std::move(subscription), *this);
}

void GameScreen::OnDestroy() {
    // The reference is still empty if Initialise never ran.
    if (_button) _button->RemoveAllListeners();
}

}  // namespace Code::VantrelCodeSubmodule::HUD::Screens
