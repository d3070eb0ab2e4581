#pragma once

#include <string>

#include "Code/VantrelCodeSubmodule/HUD/IScreenInit.hpp"
#include "engine/assets/TypeDescriptor.hpp"
#include "engine/core/Component.hpp"

namespace Code::VantrelCodeSubmodule::HUD::Screens {

/// Shows the player's level number in the text of its object: `Format` with "{0}" replaced by the
/// level service's GetLevelsPlayed() and "{1}" by the level's `Name`, refreshed every frame once the
/// screens are initialised.
class LevelNumberLabel final : public engine::Component, public IScreenInit {
public:
    static void Describe(engine::assets::TypeDescriptor<LevelNumberLabel>& d);

    void Initialise(LevelServiceRef levelService) override;
    void Update() override;

private:
    std::string _format = "Level {0}";
    std::string _name;
    LevelServiceRef _levelService;
};

}  // namespace Code::VantrelCodeSubmodule::HUD::Screens
