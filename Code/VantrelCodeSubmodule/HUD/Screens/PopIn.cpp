/*
 * Fixes one set of bounce parameters for the pop-in, so its callers get the same animation from
 * the shared tween library.
 */
#include "Code/VantrelCodeSubmodule/HUD/Screens/PopIn.hpp"

#include "Code/VantrelCodeSubmodule/Services/Effects/Tweens/TweenEffectsLibrary.hpp"

namespace Code::VantrelCodeSubmodule::HUD::Screens {

void PlayPopIn(engine::Transform& screen) {
    Services::Effects::Tweens::TweenEffectsLibrary::DoSimpleBounce(screen, 0.3f, 0.75f,
                                                                   engine::tween::Ease::OutElastic);
}

}  // namespace Code::VantrelCodeSubmodule::HUD::Screens
