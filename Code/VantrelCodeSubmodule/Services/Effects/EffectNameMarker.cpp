/*
 * Gives an effect's name to the scene object that carries it, through a described field and an
 * editor hook that renames the object.
 */
#include "Code/VantrelCodeSubmodule/Services/Effects/EffectNameMarker.hpp"

#include "engine/core/SceneObject.hpp"

namespace Code::VantrelCodeSubmodule::Services::Effects {

using Game::UtilityEnums::EffectName;

const char* ToString(EffectName name) {
    // Without a default case, compilers that check enum switches can point out a value added later
    // and not handled here.
    switch (name) {
        case EffectName::Confetti:
            return "Confetti";
        case EffectName::SpeedLanes:
            return "SpeedLanes";
        case EffectName::GroundHit:
            return "GroundHit";
        case EffectName::TankDestroy:
            return "TankDestroy";
        case EffectName::TankHit:
            return "TankHit";
    }
    return "Unknown";
}

void EffectNameMarker::Describe(engine::assets::TypeDescriptor<EffectNameMarker>& d) {
    // These spellings repeat those of ToString; change both together, or the object's name and the
    // stored name drift apart.
    d.Enum("Name", &EffectNameMarker::_name,
           {{"Confetti", static_cast<int>(EffectName::Confetti)},
            {"SpeedLanes", static_cast<int>(EffectName::SpeedLanes)},
            {"GroundHit", static_cast<int>(EffectName::GroundHit)},
            {"TankDestroy", static_cast<int>(EffectName::TankDestroy)},
            {"TankHit", static_cast<int>(EffectName::TankHit)}});
}

void EffectNameMarker::OnIdentityChange() {
    GetObject().SetName(ToString(_name));
}

}  // namespace Code::VantrelCodeSubmodule::Services::Effects
