/*
 * Lists the hero's aim, timing and shell settings for the type descriptor; the class has no
 * setters, so code can only read them.
 */
#include "Code/Game/Arta/HeroSettings.hpp"

namespace Code::Game::Arta {

void HeroSettings::Describe(engine::assets::TypeDescriptor<HeroSettings>& d) {
    // Each name is given separately from its member, so renaming a member leaves the described
    // name unchanged.
    d.Field("SpeedMove", &HeroSettings::_speedMove)
        .Field("DefaultScaleAim", &HeroSettings::_defaultScaleAim)
        .Field("MinScaleAim", &HeroSettings::_minScaleAim)
        .Field("TimeBeforeShot", &HeroSettings::_timeBeforeShot)
        .Field("TimeReload", &HeroSettings::_timeReload)
        .Field("Bomb", &HeroSettings::_bomb)
        .Field("GameOverCollider", &HeroSettings::_gameOverCollider);
}

}  // namespace Code::Game::Arta
