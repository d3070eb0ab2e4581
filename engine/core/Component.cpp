/*
 * Switching a component on or off, and returning it to the Update pass, both go through its
 * owner's scene manager.
 */
#include "engine/core/Component.hpp"

#include "engine/core/Prefetch.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeNames.hpp"

namespace engine {

Transform& Component::GetTransform() const {
    return _owner->GetTransform();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Before Awake has run, or on an inactive object, only the flag changes.
    if (_awoken && _owner->ActiveInHierarchy()) _owner->Manager().SetComponentActive(*this, enabled);
}

void Component::ResumeUpdate() {
    _skippedHooks &= static_cast<std::uint8_t>(~UpdateSuspended);
    // A component still on the list needs only the suspended bit cleared.
    if (_skippedHooks & UpdateUnlisted) _owner->Manager().ListForUpdate(*this);
}

void Component::PrefetchHookData() const {
    PrefetchBytes(_owner, sizeof(SceneObject));
}

std::string Component::TypeName() const {
    return TypeNameOf(std::type_index(typeid(*this)));
}

}  // namespace engine
