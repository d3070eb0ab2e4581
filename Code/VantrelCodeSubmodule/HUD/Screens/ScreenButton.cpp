/*
 * Looks up a screen's button and turns a missing one into an error.
 */
#include "Code/VantrelCodeSubmodule/HUD/Screens/ScreenButton.hpp"

#include "engine/core/Errors.hpp"

namespace Code::VantrelCodeSubmodule::HUD::Screens {

engine::ui::Button& FindScreenButton(engine::Component& screen) {
    auto* button = screen.GetObject().GetComponentInChildren<engine::ui::Button>(true);
    // Callers receive a reference and add listeners at once, so a null has to be stopped here.
    if (!button)
        throw engine::MissingReferenceError("The screen " + screen.TypeName() + " on '" + screen.GetObject().Path() +
                                            "' has no button.");
    return *button;
}

}  // namespace Code::VantrelCodeSubmodule::HUD::Screens
