#pragma once

#include <string>
#include <vector>

#include "engine/assets/TypeDescriptor.hpp"

namespace Code::VantrelCodeSubmodule::GameSettings {

/// The settings asset ("Game Settings/Build Settings", file BuildSettings, loaded under the key
/// "BuildSettings"): the level scenes in play order and the level at which play continues after the
/// last one.
class BuildSettings final {
public:
    static void Describe(engine::assets::TypeDescriptor<BuildSettings>& d);

    /// The level scenes' asset keys; index 0 is the first level.
    const std::vector<std::string>& Scenes() const { return _scenes; }
    /// levelLoopFirstLevelNumber - 1 when that is 0 or more, otherwise 1.
    int LevelLoopFirstIndex() const { return levelLoopFirstLevelNumber - 1 >= 0 ? levelLoopFirstLevelNumber - 1 : 1; }

private:
    int levelLoopFirstLevelNumber = 0;
    std::vector<std::string> _scenes;
};

}  // namespace Code::VantrelCodeSubmodule::GameSettings
