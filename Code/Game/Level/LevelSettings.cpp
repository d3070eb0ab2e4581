/*
 * Publishes the one level setting to the asset system under "ExampleFloat".
 */
#include "Code/Game/Level/LevelSettings.hpp"

namespace Code::Game::Level {

void LevelSettings::Describe(engine::assets::TypeDescriptor<LevelSettings>& d) {
    d.Field("ExampleFloat", &LevelSettings::_exampleFloat);
}

}  // namespace Code::Game::Level
