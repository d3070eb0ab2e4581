// Components: the behaviour and data attached to a scene object. The engine calls their hooks in the
// frame order of docs/ARCHITECTURE.md; a hook a type does not override costs one call, after which the
// loop skips it. Components are created only through SceneObject::AddComponent.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Object.hpp"

namespace engine {

class SceneObject;
class Transform;

namespace physics {
class Collider;
struct Collision;
}  // namespace physics

class Component : public Object {
public:
    ~Component() override = default;

    SceneObject& GetObject() const { return *_owner; }
    Transform& GetTransform() const;

    bool Enabled() const { return _enabled; }
    /// Enables or disables the component; runs OnEnable / OnDisable when its object is active.
    void SetEnabled(bool enabled);
    /// Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const { return _enabled && _ownerActive; }

    /// The type's name as data files and look-ups know it (the registered name, else the C++ name).
    std::string TypeName() const;

    /// Components of types with a lower order get their hooks called first (default 0).
    virtual int ExecutionOrder() const { return 0; }

    // Lifecycle hooks, in the order the engine calls them.
    /// When the component is created on an active object (or when its object first becomes active).
    virtual void Awake() {}
    virtual void OnEnable() {}
    /// Once, before the first frame in which the component is active and enabled.
    virtual void Start() {}
    virtual void Update() { _skippedHooks |= SkipUpdate; }
    virtual void LateUpdate() { _skippedHooks |= SkipLateUpdate; }
    /// Every physics step, before the simulation advances.
    virtual void FixedUpdate() { _skippedHooks |= SkipFixedUpdate; }
    virtual void OnDisable() {}
    /// When the component or its object is destroyed (only if Awake ran).
    virtual void OnDestroy() {}

    // Physics callbacks, during the physics step.
    virtual void OnCollisionEnter(const physics::Collision&) {}
    virtual void OnTriggerEnter(physics::Collider&) {}
    virtual void OnTriggerStay(physics::Collider&) {}
    virtual void OnTriggerExit(physics::Collider&) {}

protected:
    Component() = default;

    /// Leaves the Update pass until ResumeUpdate: for a component with nothing to do until something
    /// wakes it, so that it costs no frame while it waits. It keeps its place in the order: resumed, it is
    /// updated exactly when it would have been had it never left (this frame, if the pass has yet to
    /// reach it).
    void SuspendUpdate() { _skippedHooks |= UpdateSuspended; }
    void ResumeUpdate();

private:
    friend class SceneObject;
    friend class SceneManager;
    friend class ComponentIndex;

    /// Its object gained its first component with physics callbacks (see HasContactHooks).
    virtual void OnContactListenerAdded() {}
    /// A hook pass is about to reach the component: it may ask the memory for what its hook reads
    /// beyond the component's first lines (engine/core/Prefetch.hpp). A hint; it changes nothing. By
    /// default its object, which most hooks visit.
    virtual void PrefetchHookData() const;

    // UpdateUnlisted: suspended and taken off the Update pass's list, so resuming must list it again.
    enum : std::uint8_t {
        SkipUpdate = 1,
        SkipLateUpdate = 2,
        SkipFixedUpdate = 4,
        UpdateSuspended = 8,
        UpdateUnlisted = 16
    };

    // The flags first, in the space the base leaves after its own (the last of them one byte beyond it).
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _onEnableCalled = false;
    bool _destroyed = false;
    bool _listensToContacts = false;
    // Its object's ActiveInHierarchy, kept here by the object: a hook pass need not visit the object.
    bool _ownerActive = true;
    std::uint8_t _skippedHooks = 0;
    SceneObject* _owner = nullptr;
    // 32 bits each, so that both fit where one size_t was.
    std::uint32_t _hookIndex = 0;
    /// Place in its exact type's list of the scene manager's ComponentIndex.
    std::uint32_t _indexSlot = 0;
};

/// Whether T overrides any of the physics callbacks, known from its type alone: the physics world
/// leaves out the pairs that no component could hear. A hook out of reach from here (overridden as
/// private, or overloaded) counts as overridden.
template <class T>
constexpr bool HasContactHooks() {
    if constexpr (requires {
                      &T::OnCollisionEnter;
                      &T::OnTriggerEnter;
                      &T::OnTriggerStay;
                      &T::OnTriggerExit;
                  })
        return !std::is_same_v<decltype(&T::OnCollisionEnter), decltype(&Component::OnCollisionEnter)> ||
               !std::is_same_v<decltype(&T::OnTriggerEnter), decltype(&Component::OnTriggerEnter)> ||
               !std::is_same_v<decltype(&T::OnTriggerStay), decltype(&Component::OnTriggerStay)> ||
               !std::is_same_v<decltype(&T::OnTriggerExit), decltype(&Component::OnTriggerExit)>;
    else
        return true;
}

}  // namespace engine
