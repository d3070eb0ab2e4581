/*
 * Plays particle systems with a wait, and lets one leave its parent and return. Detaching stores
 * the parent and local pose in a process-wide map keyed by the system's life anchor; reattaching
 * reads them back and leaves the entry in place.
 */
#include "Code/VantrelCodeSubmodule/Services/Effects/ParticleSystemExtensions.hpp"

#include <map>
#include <memory>

#include "Code/VantrelCodeSubmodule/Extensions/QuickMathExtensions.hpp"
#include "Code/VantrelCodeSubmodule/Services/Effects/ChildData.hpp"
#include "engine/async/Waits.hpp"
#include "engine/core/SceneObject.hpp"

namespace Code::VantrelCodeSubmodule::Services::Effects {
namespace {

using engine::particles::ParticleSystem;

struct Placement {
    engine::Ref<ParticleSystem> system;  // keeps the key's anchor alive, so no other system reuses it
    ChildData data;
};

// Keyed by the system's life anchor: unique while the entry lives.
std::map<const void*, Placement>& OriginalParents() {
    static std::map<const void*, Placement> parents;
    return parents;
}

const void* KeyOf(ParticleSystem& system) {
    return system.Anchor().get();
}

}  // namespace

float ParticleSystemExtensions::Duration(ParticleSystem& particleSystem) {
    return particleSystem.main.startLifetime.MaxValue();
}

// Not a coroutine: the effect starts at the call itself, even when the task is awaited later.
engine::async::Task<void> ParticleSystemExtensions::PlayAwaitable(ParticleSystem& particleSystem) {
    particleSystem.Play(true);
    return engine::async::Delay(Extensions::QuickMathExtensions::ToMilliseconds(Duration(particleSystem)), false);
}

ParticleSystem& ParticleSystemExtensions::DetachFromParent(ParticleSystem& particleSystem) {
    auto& parents = OriginalParents();
    // The old entry has to go first, because emplace would keep it and a second detach would not
    // record the place of that moment.
    parents.erase(KeyOf(particleSystem));
    parents.emplace(KeyOf(particleSystem),
                    Placement{engine::Ref<ParticleSystem>(particleSystem), ChildData(particleSystem.GetTransform())});
    // Comes after the recording, which would otherwise find no parent.
    particleSystem.GetTransform().SetParent(nullptr, true);
    return particleSystem;
}

ParticleSystem& ParticleSystemExtensions::ReattachToOriginalParent(ParticleSystem& particleSystem) {
    auto& parents = OriginalParents();
    auto it = parents.find(KeyOf(particleSystem));
    if (it == parents.end()) return particleSystem;
    const ChildData& data = it->second.data;
    engine::Transform& transform = particleSystem.GetTransform();
    // The parent goes first, because the local position and rotation set next are relative to it.
    transform.SetParent(data.Parent.Get(), true);
    transform.SetLocalPosition(data.LocalPosition);
    transform.SetLocalRotation(data.LocalRotation);
    return particleSystem;
}

}  // namespace Code::VantrelCodeSubmodule::Services::Effects
