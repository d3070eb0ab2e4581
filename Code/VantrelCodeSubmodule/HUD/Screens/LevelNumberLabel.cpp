/*
 * Rebuilds the label's text from its format on each update, using the level service stored by
 * Initialise.
 */
#include "Code/VantrelCodeSubmodule/HUD/Screens/LevelNumberLabel.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/ui/HudElements.hpp"

namespace Code::VantrelCodeSubmodule::HUD::Screens {

void LevelNumberLabel::Describe(engine::assets::TypeDescriptor<LevelNumberLabel>& d) {
    d.Field("Format", &LevelNumberLabel::_format);
    d.Field("Name", &LevelNumberLabel::_name);
}

void LevelNumberLabel::Initialise(LevelServiceRef levelService) {
    _levelService = levelService;
}

void LevelNumberLabel::Update() {
    auto* text = GetObject().GetComponent<engine::ui::HudText>();
    // Without a text component or before the service arrives, the existing text is left as it is.
    if (!text || !_levelService) return;
    std::string shown = _format;
    // Only the first "{0}" is replaced: the default format with 7 levels played gives "Level 7".
    if (const auto at = shown.find("{0}"); at != std::string::npos)
        shown.replace(at, 3, std::to_string(_levelService->GetLevelsPlayed()));
    // Runs second, so a "{0}" inside the name is shown literally.
    if (const auto at = shown.find("{1}"); at != std::string::npos) shown.replace(at, 3, _name);
    text->text = shown;
}

}  // namespace Code::VantrelCodeSubmodule::HUD::Screens
