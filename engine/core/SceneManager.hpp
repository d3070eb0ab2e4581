// The scene manager: the loaded scenes, the persistent scene that survives single-mode loads,
// look-ups across all loaded scenes, deferred destroys, and the per-frame hook passes that the game
// loop calls in its fixed order. An exception escaping a hook is logged naming the component and its
// object, and the pass goes on.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/ComponentIndex.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"

namespace engine {

/// A template of objects that can be built into a scene (the shell, the level service). The asset
/// loader makes them from data files.
class Prefab {
public:
    virtual ~Prefab() = default;
    virtual const std::string& Key() const = 0;
    /// Builds the object tree under `parent` (or as a root of `scene`); returns its root.
    virtual SceneObject& Build(Scene& scene, Transform* parent) const = 0;
};

class SceneManager {
public:
    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    Scene& CreateScene(std::string name, int buildIndex = -1);
    /// The scene new objects go to; the most recently created non-persistent scene by default.
    Scene& ActiveScene();
    void SetActiveScene(Scene& scene);
    /// Loaded scenes in load order, the persistent scene last (when it holds anything).
    std::vector<Scene*> LoadedScenes() const;
    Scene* FindScene(const std::string& name) const;

    /// Moves the root of `object`'s tree into the persistent scene, which single-mode loads keep.
    void MarkPersistent(SceneObject& object);
    bool IsPersistent(const SceneObject& object) const;

    /// Destroys every object of the scene now (OnDisable, then OnDestroy) and forgets the scene.
    void UnloadScene(Scene& scene);
    /// Unloads every scene but the persistent one.
    void UnloadAllButPersistent();
    /// A scene made beside the loaded ones, to replace them once it is whole: until LoadStaged it is
    /// not loaded (no look-up, pass or ActiveScene reaches it) and nothing built in it wakes. UnloadScene
    /// discards it unwoken.
    Scene& CreateStagedScene(std::string name, int buildIndex = -1);
    /// Unloads every scene but the persistent one, then loads the staged scene as the active scene and
    /// wakes what was built in it, by execution order, as the end of its build scope would have.
    void LoadStaged(Scene& scene);
    /// Unloads every scene, the persistent one included (the end of the application).
    void Clear();

    /// Builds a copy of `prefab` at the pose given (world space), under `parent` or at the scene root.
    SceneObject& Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                             Transform* parent = nullptr);

    /// Destroys at the end of the frame. Handles read as missing from then on.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    /// Destroys now; for teardown and tests.
    void DestroyImmediate(SceneObject& object);

    /// First T in hierarchy order over the loaded scenes. Searches cost the components that are a T,
    /// not every object, but for the types a transform is one of.
    template <class T>
    T* FindFirst(bool includeInactive = false) const {
        T* found = nullptr;
        VisitHoldersOf<T>(Wanted::First, includeInactive, [&](const SceneObject& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    /// Every T in hierarchy order over the loaded scenes, each object's in its component order.
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) const {
        std::vector<T*> result;
        VisitHoldersOf<T>(Wanted::All, includeInactive, [&](const SceneObject& o) {
            for (T* t : o.GetComponents<T>()) result.push_back(t);
            return true;
        });
        return result;
    }
    /// Active objects carrying `tag`, in hierarchy order.
    std::vector<SceneObject*> FindObjectsWithTag(const std::string& tag) const;
    /// Object by hierarchy path ("Level/Tanks/Tank2"), searched in the loaded scenes; nullptr if none.
    SceneObject* FindByPath(const std::string& path) const;
    /// Walks every object of the loaded scenes in hierarchy order until `visit` returns false.
    void VisitAll(bool includeInactive, const std::function<bool(const SceneObject&)>& visit) const;

    /// Batches the wake-up of components created inside it: when the outermost scope ends, every new
    /// component on an active object gets Awake and OnEnable, ordered by execution order.
    class BuildScope {
    public:
        explicit BuildScope(SceneManager& manager);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        SceneManager& _manager;
    };

    // Frame passes, called by the game loop only, in its order.
    void RunFixedUpdate();
    void RunStartAndUpdate();
    void RunLateUpdate();
    /// Deferred destroys, then the work scheduled for the end of the frame (scene activation).
    void EndOfFrame();
    /// Runs `work` at the end of the current frame, after the deferred destroys.
    void ScheduleEndOfFrame(std::function<void()> work);

    /// Non-owning registry of engine modules by type (the physics world, the asset loader...).
    template <class T>
    void RegisterService(T* service) {
        _services[std::type_index(typeid(T))] = service;
    }
    /// The service, or nullptr when none is registered.
    template <class T>
    T* Service() const {
        auto it = _services.find(std::type_index(typeid(T)));
        return it == _services.end() ? nullptr : static_cast<T*>(it->second);
    }

    /// The error line of an exception that escaped a component's hook or handler: type, hook, object path.
    static void LogHookError(const Component& component, const char* hookName, const char* what);

private:
    friend class SceneObject;
    friend class Component;
    friend class Scene;

    /// Whether a search stops at the first object its visit is given a T on (FindFirst).
    enum class Wanted { First, All };
    /// VisitAll, as far as it reaches objects that may hold a T: every object for the types a transform
    /// is one of (transforms are not indexed), else the holders of the components the index lists and
    /// their ancestors.
    template <class T>
    void VisitHoldersOf(Wanted wanted, bool includeInactive,
                        const std::function<bool(const SceneObject&)>& visit) const {
        if constexpr (std::is_base_of_v<T, Transform>)
            VisitAll(includeInactive, visit);
        else
            VisitHolders(_index.ListsOf<T>(), wanted, includeInactive, visit);
    }
    void VisitHolders(const std::vector<const ComponentIndex::List*>& lists, Wanted wanted, bool includeInactive,
                      const std::function<bool(const SceneObject&)>& visit) const;
    /// VisitAll for at most `count` objects; false when that was too few for it to end.
    bool VisitFirstObjects(std::size_t count, bool includeInactive,
                           const std::function<bool(const SceneObject&)>& visit) const;

    /// A component just made, of the exact type numbered `typeNumber` (TypeNumber).
    void Register(Component& component, std::uint32_t typeNumber);
    void Wake(Component& component);
    void SetComponentActive(Component& component, bool active);
    void DestroyNow(SceneObject& object);
    /// Destroy callbacks, OnDisable, then OnDestroy of every component of `objects`, in that order.
    void RunDestroyHooks(const std::vector<SceneObject*>& objects);
    /// OnDisable of every one of `components`, then OnDestroy of each, then their removal from the passes:
    /// the one destroy sequence, for whole objects and for single components.
    void RunComponentDestroyHooks(const std::vector<Component*>& components);
    void DestroyComponentNow(Component& component);
    void CompactHookLists();
    /// Lists a resumed component for the Update pass again, at its place in the order.
    void ListForUpdate(Component& component);
    /// Awake and OnEnable of the components of active objects among `components`, by execution order;
    /// inside a build scope, at its end.
    void WakeAll(std::vector<Ref<Component>> components);
    /// Moves the handles of the live components that `moves` picks from `handles` to the end of
    /// `_stagedWaking`; the rest stay in `handles`. Both keep their order.
    template <class Moves>
    void MoveToStagedWaking(std::vector<Ref<Component>>& handles, Moves moves);
    bool IsStaged(const Scene& scene) const;
    /// The pass list of the hook that `skipFlag` (a Component::Skip* flag) stands for.
    std::map<int, std::vector<std::size_t>>& PassList(std::uint8_t skipFlag);
    template <class Hook>
    void RunHook(const char* hookName, Hook hook, std::uint8_t skipFlag);
    /// Asks the memory for the components a pass will reach in a few slots from `at`.
    static void PrefetchAhead(const std::vector<Component*>& bucket, const std::vector<std::size_t>& slots,
                              std::size_t at);

    // First, so that it outlives every object whose components it lists.
    ComponentIndex _index;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::vector<std::unique_ptr<Scene>> _staged;
    // Components built in staged scenes, woken when their scene is loaded.
    std::vector<Ref<Component>> _stagedWaking;
    std::unique_ptr<Scene> _persistent;
    Scene* _activeScene = nullptr;
    // Components by execution order, then creation order: the order every hook pass walks.
    std::map<int, std::vector<Component*>> _hookOrder;
    // What the passes walk: positions in _hookOrder's buckets, in the same order, of the components
    // that may still need the pass. The start list holds woken components that have not started; the
    // other lists hold started components and drop one once it is known not to have that hook. So a
    // frame's passes cost the components with hooks, not every component of every scene.
    std::map<int, std::vector<std::size_t>> _fixedUpdateList, _updateList, _lateUpdateList, _startList;
    // The Update pass's walk of one bucket, while it runs: a component resumed behind it is listed again
    // when that bucket's walk ends, as it would not have been reached again this frame.
    struct Walk {
        const std::vector<std::size_t>* slots;
        std::size_t index;
    };
    Walk* _updateWalk = nullptr;
    std::vector<Ref<Component>> _resumedBehindWalk;
    // Handles, not pointers: a component may be destroyed before the scope that made it ends.
    std::vector<Ref<Component>> _waking;
    int _buildDepth = 0;
    std::vector<Ref<SceneObject>> _destroyQueue;
    std::vector<Ref<Component>> _componentDestroyQueue;
    std::vector<std::function<void()>> _endOfFrame;
    bool _hookListsDirty = false;
    std::unordered_map<std::type_index, void*> _services;
};

}  // namespace engine
