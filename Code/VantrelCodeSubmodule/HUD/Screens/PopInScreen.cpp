/*
 * Plays the pop-in on enable and drops button listeners on destruction; derived screens fill
 * _button in Initialise.
 */
#include "Code/VantrelCodeSubmodule/HUD/Screens/PopInScreen.hpp"

#include "Code/VantrelCodeSubmodule/HUD/Screens/PopIn.hpp"

namespace Code::VantrelCodeSubmodule::HUD::Screens {

void PopInScreen::OnEnable() {
    PlayPopIn(GetTransform());
}

void PopInScreen::OnDestroy() {
    // Empty if Initialise never ran.
    if (_button) _button->RemoveAllListeners();
}

}  // namespace Code::VantrelCodeSubmodule::HUD::Screens
