#pragma once

#include <map>

#include "Code/Game/UtilityEnums/Names.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/OrderedMap.hpp"
#include "engine/core/Transform.hpp"
#include "engine/particles/ParticleSystem.hpp"

namespace Code::VantrelCodeSubmodule::Services::Effects {

using EffectMap = engine::OrderedMap<Game::UtilityEnums::EffectName, engine::Ref<engine::particles::ParticleSystem>>;

/// A process-wide registry of the scene's named particle effects, refilled at every level start, so
/// gameplay plays an effect by name.
struct EffectService final {
    static constexpr const char* FreeEffectErrorMessage = "There is no effect with this name on scene.";

    /// Empties both registries and registers every marker on an active object of the loaded scenes.
    static void Init();
    /// Moves the named effects under `root` into the registry of `entity`.
    static void RegisterEntity(engine::Transform& root, int entity);
    /// Plays a free effect, children included; ArgumentOutOfRangeError when there is none of that name.
    static void Play(Game::UtilityEnums::EffectName effect);
    /// Reserved for effects bound to an entity; does nothing yet.
    static void PlayOn(Game::UtilityEnums::EffectName effect, int entity);

    static EffectMap& FreeEffects();
    static std::map<int, EffectMap>& BindEffects();
};

}  // namespace Code::VantrelCodeSubmodule::Services::Effects
