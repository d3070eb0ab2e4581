#pragma once

#include "Code/VantrelCodeSubmodule/HUD/Screens/PopInScreen.hpp"

namespace Code::VantrelCodeSubmodule::HUD::Screens {

/// The victory screen: its button loads the next level, then reports the level complete.
class VictoryScreen final : public PopInScreen {
public:
    void Initialise(LevelServiceRef levelService) override;

private:
    bool _completionReported = false;
};

}  // namespace Code::VantrelCodeSubmodule::HUD::Screens
