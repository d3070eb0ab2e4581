/*
 * Keeps two process-wide maps: free effects by name, and effects bound to an entity by its number
 * and then by name. Init refills the first and empties the second, RegisterEntity moves effects
 * across, and Play looks only in the free ones. Init comes first, since it drops earlier bindings.
 */
#include "Code/VantrelCodeSubmodule/Services/Effects/EffectService.hpp"

#include "Code/VantrelCodeSubmodule/Services/Effects/EffectNameMarker.hpp"
#include "engine/core/Errors.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/runtime/Engine.hpp"

namespace Code::VantrelCodeSubmodule::Services::Effects {
namespace {

engine::Ref<engine::particles::ParticleSystem> SystemOf(EffectNameMarker& marker) {
    return engine::Ref<engine::particles::ParticleSystem>(
        marker.GetObject().GetComponent<engine::particles::ParticleSystem>());
}

}  // namespace

EffectMap& EffectService::FreeEffects() {
    static EffectMap effects;
    return effects;
}

std::map<int, EffectMap>& EffectService::BindEffects() {
    static std::map<int, EffectMap> effects;
    return effects;
}

void EffectService::Init() {
    FreeEffects().Clear();
    BindEffects().clear();
    for (EffectNameMarker* marker : engine::Engine::Current().Scenes().FindAll<EffectNameMarker>(false))
        FreeEffects().Add(marker->Name(), SystemOf(*marker));
}

void EffectService::RegisterEntity(engine::Transform& root, int entity) {
    const auto markers = root.GetObject().GetComponentsInChildren<EffectNameMarker>(false);
    // Leaves no entry behind, so an entity without effects can be registered again without an
    // error.
    if (markers.empty()) return;
    // Checked before anything moves, so a refused call leaves both maps as they were and the
    // lookup below creates a new map.
    if (BindEffects().count(entity))
        throw engine::DuplicateKeyError("An item with the same key has already been added.");
    EffectMap& bound = BindEffects()[entity];
    for (EffectNameMarker* marker : markers) {
        // From here on Play no longer finds this name.
        FreeEffects().Remove(marker->Name());
        bound.Add(marker->Name(), SystemOf(*marker));
    }
}

void EffectService::Play(Game::UtilityEnums::EffectName effect) {
    auto* system = FreeEffects().Find(effect);
    if (!system) throw engine::ArgumentOutOfRangeError(FreeEffectErrorMessage);
    (*system)->Play(true);
}

void EffectService::PlayOn(Game::UtilityEnums::EffectName, int) {}

}  // namespace Code::VantrelCodeSubmodule::Services::Effects
