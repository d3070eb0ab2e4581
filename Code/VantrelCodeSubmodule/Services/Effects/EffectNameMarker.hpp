#pragma once

#include "Code/Game/UtilityEnums/Names.hpp"
#include "engine/assets/TypeDescriptor.hpp"
#include "engine/core/Component.hpp"

namespace Code::VantrelCodeSubmodule::Services::Effects {

/// Marks a particle system as a named effect.
class EffectNameMarker final : public engine::Component {
public:
    static void Describe(engine::assets::TypeDescriptor<EffectNameMarker>& d);

    Game::UtilityEnums::EffectName Name() const { return _name; }
    /// Editor hook: names the marker's object after its effect.
    void OnIdentityChange();

private:
    Game::UtilityEnums::EffectName _name = Game::UtilityEnums::EffectName::Confetti;
};

/// The name of an effect value ("Confetti").
const char* ToString(Game::UtilityEnums::EffectName name);

}  // namespace Code::VantrelCodeSubmodule::Services::Effects
