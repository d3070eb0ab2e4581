#pragma once

#include "Code/VantrelCodeSubmodule/Services/LevelBoot/ILevelService.hpp"
#include "engine/core/Object.hpp"

namespace Code::VantrelCodeSubmodule::HUD {

using LevelServiceRef = engine::InterfaceRef<Services::LevelBoot::ILevelService>;

/// A screen that needs the level service.
class IScreenInit {
public:
    virtual ~IScreenInit() = default;
    virtual void Initialise(LevelServiceRef levelService) = 0;
};

}  // namespace Code::VantrelCodeSubmodule::HUD
