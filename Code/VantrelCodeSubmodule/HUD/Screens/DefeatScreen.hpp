#pragma once

#include "Code/VantrelCodeSubmodule/HUD/Screens/PopInScreen.hpp"

namespace Code::VantrelCodeSubmodule::HUD::Screens {

/// The defeat screen: its button reloads the level.
class DefeatScreen final : public PopInScreen {
public:
    void Initialise(LevelServiceRef levelService) override;
};

}  // namespace Code::VantrelCodeSubmodule::HUD::Screens
