/*
 * Binds the asset's stored field names to private members; the scene list is stored as "Scenes",
 * without the underscore.
 */
#include "Code/VantrelCodeSubmodule/GameSettings/BuildSettings.hpp"

namespace Code::VantrelCodeSubmodule::GameSettings {

void BuildSettings::Describe(engine::assets::TypeDescriptor<BuildSettings>& d) {
    d.Field("levelLoopFirstLevelNumber", &BuildSettings::levelLoopFirstLevelNumber)
        .Field("Scenes", &BuildSettings::_scenes);
}

}  // namespace Code::VantrelCodeSubmodule::GameSettings
