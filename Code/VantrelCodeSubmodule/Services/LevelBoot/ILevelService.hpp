#pragma once

namespace Code::VantrelCodeSubmodule::Services::LevelBoot {

/// What the HUD needs of the level service: the player's level number and the two loads.
class ILevelService {
public:
    virtual ~ILevelService() = default;
    virtual int GetLevelsPlayed() = 0;
    virtual void ReloadCurrentScene() = 0;
    virtual void LoadNextScene() = 0;
};

}  // namespace Code::VantrelCodeSubmodule::Services::LevelBoot
