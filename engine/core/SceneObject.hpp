// Scene objects: a name, a tag, a physics layer, an active flag, a transform and owned components.
// Look-ups walk in hierarchy order: the object itself, then its descendants depth-first.
#pragma once

#include <cassert>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/async/Cancellation.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/ComponentIndex.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

class Scene;
class SceneManager;

class SceneObject final : public Object {
public:
    ~SceneObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return *_tag; }
    void SetTag(std::string tag);
    /// Physics layer, 0 to 31.
    int Layer() const { return _layer; }
    /// How many times any object's layer has changed in this process: caches by layer compare it.
    static std::uint64_t LayerChanges();
    /// Throws ArgumentOutOfRangeError outside 0..31.
    void SetLayer(int layer);

    Transform& GetTransform() { return *_transform; }
    const Transform& GetTransform() const { return *_transform; }
    Scene& GetScene() const { return *_scene; }
    SceneManager& Manager() const;

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    /// Activates or deactivates the object; OnEnable / OnDisable run on the components whose state changes.
    void SetActive(bool active);

    /// Whether a component of the object has physics callbacks (the physics world pairs its colliders
    /// with static ones only then).
    bool ListensToContacts() const { return _contactListeners > 0; }

    /// Path from the scene root, names joined by '/': "Level/Tanks/Tank2/Wreck".
    std::string Path() const;

    /// Creates a component; on an active object its Awake and OnEnable run at once.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        auto component = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
        component->_listensToContacts = HasContactHooks<T>();
        T& ref = *component;
        Attach(std::move(component), TypeNumber<T>());
        return ref;
    }

    /// First component that is a T, or nullptr.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* t = As<T>(c.get()); t && !c->_destroyed) return t;
        return nullptr;
    }
    template <class T>
    bool HasComponent() const {
        return GetComponent<T>() != nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        for (const auto& c : _components)
            if (auto* t = As<T>(c.get()); t && !c->_destroyed) result.push_back(t);
        return result;
    }
    /// First T on this object or its descendants; inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitHierarchy(includeInactive, [&](const SceneObject& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> result;
        VisitHierarchy(includeInactive, [&](const SceneObject& o) {
            for (T* t : o.GetComponents<T>()) result.push_back(t);
            return true;
        });
        return result;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    /// Walks this object and its descendants in hierarchy order until `visit` returns false.
    /// Returns false when the walk was stopped.
    bool VisitHierarchy(bool includeInactive, const std::function<bool(const SceneObject&)>& visit) const;

    /// A token cancelled when the object is destroyed (before its components' OnDestroy).
    async::CancellationToken DestroyToken();

    /// Runs `callback` when the object is destroyed (before its components' OnDestroy). Returns an id.
    int OnDestroyed(std::function<void()> callback);
    void RemoveOnDestroyed(int id);

private:
    /// The component as a T, or null. A final T is told by the exact type, a cheaper test than the cast
    /// (a level's set-up asks each tank's fifteen objects for a handful of types).
    template <class T>
    static T* As(Component* component) {
        if constexpr (std::is_final_v<T>)
            return typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
        else
            return dynamic_cast<T*>(component);
    }

    friend class Scene;
    friend class SceneManager;
    friend class Transform;

    SceneObject(Scene& scene, std::string name);

    void Attach(std::unique_ptr<Component> component, std::uint32_t typeNumber);
    void MoveToParent(Transform* parent);
    int RootIndex() const;
    void RefreshActiveInHierarchy(bool parentActive);
    void RunDestroyCallbacks();

    /// What few objects are asked for: callbacks and waits that end with the object.
    struct DestroyHooks {
        std::vector<std::pair<int, std::function<void()>>> callbacks;
        int nextCallbackId = 1;
        std::unique_ptr<async::CancellationSource> source;
    };

    DestroyHooks& Hooks();

    // The flags first: they fill the space the base leaves after its own.
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _pendingDestroy = false;
    int _layer = 0;
    /// Components with physics callbacks.
    int _contactListeners = 0;
    Scene* _scene;
    Transform* _transform;
    std::string _name;
    /// One shared copy of each tag: a level's objects use a handful of them.
    const std::string* _tag;
    std::vector<std::unique_ptr<Component>> _components;
    std::unique_ptr<DestroyHooks> _destroyHooks;
};

}  // namespace engine
