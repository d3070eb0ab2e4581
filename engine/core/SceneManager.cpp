#include "engine/core/SceneManager.hpp"

#include <algorithm>
#include <cassert>
#include <functional>
#include <sstream>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/core/Prefetch.hpp"

namespace engine {
namespace {

// The entry of a list of owned scenes that holds `scene`, or its end.
template <class Scenes>
auto FindOwned(Scenes& scenes, const Scene& scene) {
    return std::find_if(scenes.begin(), scenes.end(), [&](const auto& s) { return s.get() == &scene; });
}

// A walk over a list of handles reads each one's anchor, then its component, then the component's
// object, all scattered over the heap: asking for the anchor far ahead of the walk, the component
// nearer and the object nearer still lets the misses of several overlap. `handleAt(i)` is the walk's
// i-th handle of `count`.
template <class HandleAt>
void PrefetchHandlesAhead(std::size_t at, std::size_t count, HandleAt handleAt) {
    constexpr std::size_t Distance = 16;
    if (at + 2 * Distance < count) PrefetchBytes(handleAt(at + 2 * Distance).AnchorPtr().get(), sizeof(detail::Anchor));
    // A prefetch of a destroyed component's address is harmless; it is read only once known alive.
    if (at + Distance < count) PrefetchBytes(handleAt(at + Distance).Raw(), CacheLineBytes);
    if (at + Distance / 2 < count)
        if (const Component* near = handleAt(at + Distance / 2).Get())
            PrefetchBytes(&near->GetObject(), sizeof(SceneObject));
}

// The same for a walk over `handles` in their order.
void PrefetchHandlesAhead(const std::vector<Ref<Component>>& handles, std::size_t at) {
    PrefetchHandlesAhead(at, handles.size(), [&handles](std::size_t i) -> const Ref<Component>& { return handles[i]; });
}

// Pass lists hold bucket positions in increasing order. A slot inserted before the position a walk
// has reached is seen from the next walk on, as a component listed earlier in the bucket would be.
void InsertInBucketOrder(std::vector<std::size_t>& slots, std::size_t slot) {
    // Components are listed mostly in the order they were made, so most go at the end: no search.
    if (slots.empty() || slots.back() <= slot)
        slots.push_back(slot);
    else
        slots.insert(std::upper_bound(slots.begin(), slots.end(), slot), slot);
}

// Pre-order list of an object and all its descendants.
std::vector<SceneObject*> Subtree(SceneObject& root) {
    std::vector<SceneObject*> objects;
    // Inactive objects are included, since destroying or moving a tree must reach them too.
    // Callers get a snapshot, so they can take the tree apart while looping over it.
    root.VisitHierarchy(true, [&](const SceneObject& o) {
        objects.push_back(const_cast<SceneObject*>(&o));
        return true;
    });
    return objects;
}

// A set of objects to look up by address.
class ObjectSet {
public:
    explicit ObjectSet(std::vector<const SceneObject*> objects) : _sorted(std::move(objects)) {
        std::sort(_sorted.begin(), _sorted.end(), std::less<>());
        _sorted.erase(std::unique(_sorted.begin(), _sorted.end()), _sorted.end());
    }
    bool Holds(const SceneObject& object) const {
        return std::binary_search(_sorted.begin(), _sorted.end(), &object, std::less<>());
    }

private:
    std::vector<const SceneObject*> _sorted;
};

// The part of the hierarchy that leads to some objects: they, and their ancestors, the only objects
// whose children a walk to them must look at.
struct Branches {
    ObjectSet ends;
    ObjectSet forks;
};

// SceneObject::VisitHierarchy over the branches only.
bool VisitBranches(const SceneObject& object, const Branches& branches, bool includeInactive,
                   const std::function<bool(const SceneObject&)>& visit) {
    const bool fork = branches.forks.Holds(object);
    if (!fork && !branches.ends.Holds(object)) return true;
    if (!includeInactive && !object.ActiveInHierarchy()) return true;
    if (!visit(object)) return false;
    if (!fork) return true;
    for (const Transform* child : object.GetTransform().Children())
        if (!VisitBranches(child->GetObject(), branches, includeInactive, visit)) return false;
    return true;
}

}  // namespace

SceneManager::SceneManager() = default;

SceneManager::~SceneManager() {
    // Runs in the destructor body because the hooks it triggers still use the manager's members.
    Clear();
}

void SceneManager::Clear() {
    while (!_staged.empty()) UnloadScene(*_staged.back());
    while (!_scenes.empty()) UnloadScene(*_scenes.back());
    if (_persistent) {
        // A copy, because destroying a root erases it from the scene's own root list during the
        // loop.
        auto roots = _persistent->Roots();
        for (SceneObject* root : roots) DestroyImmediate(*root);
    }
    // The persistent scene's objects went through DestroyNow, which only marks the lists dirty,
    // unlike UnloadScene, which compacts them itself.
    CompactHookLists();
}

Scene& SceneManager::CreateScene(std::string name, int buildIndex) {
    _scenes.push_back(std::unique_ptr<Scene>(new Scene(*this, std::move(name), buildIndex)));
    _activeScene = _scenes.back().get();
    return *_activeScene;
}

Scene& SceneManager::CreateStagedScene(std::string name, int buildIndex) {
    // Kept out of _scenes and not made active, which is what hides it from LoadedScenes and every
    // look-up built on that.
    _staged.push_back(std::unique_ptr<Scene>(new Scene(*this, std::move(name), buildIndex)));
    return *_staged.back();
}

template <class Moves>
void SceneManager::MoveToStagedWaking(std::vector<Ref<Component>>& handles, Moves moves) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < handles.size(); ++i) {
        PrefetchHandlesAhead(handles, i);
        Ref<Component>& c = handles[i];
        if (c && !c->_destroyed && moves(*c))
            _stagedWaking.push_back(std::move(c));
        else
            handles[kept++] = std::move(c);
    }
    handles.resize(kept);
}

void SceneManager::LoadStaged(Scene& scene) {
    const auto it = FindOwned(_staged, scene);
    assert(it != _staged.end() && "LoadStaged takes a staged scene");
    std::unique_ptr<Scene> owned = std::move(*it);
    _staged.erase(it);
    UnloadAllButPersistent();
    _scenes.push_back(std::move(owned));
    _activeScene = &scene;
    // Taken whole, the list gives its memory back: it held every component of the level.
    std::vector<Ref<Component>> waking = std::exchange(_stagedWaking, {});
    // Another staged scene keeps its own components waiting (with none, every one is this scene's).
    if (!_staged.empty())
        MoveToStagedWaking(waking, [&scene](const Component& c) { return &c.GetObject().GetScene() != &scene; });
    WakeAll(std::move(waking));
}

bool SceneManager::IsStaged(const Scene& scene) const {
    return FindOwned(_staged, scene) != _staged.end();
}

Scene& SceneManager::ActiveScene() {
    // Unloading the last scene leaves no active scene, so the next caller that needs one gets a
    // fresh "Untitled" scene.
    if (!_activeScene) CreateScene("Untitled");
    return *_activeScene;
}

void SceneManager::SetActiveScene(Scene& scene) {
    _activeScene = &scene;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> scenes;
    for (const auto& scene : _scenes) scenes.push_back(scene.get());
    if (_persistent && !_persistent->Roots().empty()) scenes.push_back(_persistent.get());
    return scenes;
}

Scene* SceneManager::FindScene(const std::string& name) const {
    // With duplicate names the earliest loaded scene wins, and the persistent scene is found only
    // while it has roots.
    for (Scene* scene : LoadedScenes())
        if (scene->Name() == name) return scene;
    return nullptr;
}

// Climbs from the object to its topmost ancestor and moves that whole tree, so marking a
// grandchild also keeps its parent and siblings. Only ownership changes hands: the objects stay at
// their addresses, no hook runs and the bucket positions remain valid.
void SceneManager::MarkPersistent(SceneObject& object) {
    if (!_persistent) _persistent = std::unique_ptr<Scene>(new Scene(*this, "DontDestroyOnLoad", -1));
    SceneObject* root = &object;
    while (root->GetTransform().Parent()) root = &root->GetTransform().Parent()->GetObject();
    if (&root->GetScene() == _persistent.get()) return;
    Scene& source = root->GetScene();
    for (SceneObject* o : Subtree(*root)) _persistent->Adopt(source.Release(*o));
    // Adopt fills only the owning list, so the root has to be entered here; Release has already
    // taken it out of the source scene's roots.
    _persistent->_roots.push_back(root);
}

bool SceneManager::IsPersistent(const SceneObject& object) const {
    return _persistent && &object.GetScene() == _persistent.get();
}

void SceneManager::UnloadScene(Scene& scene) {
    std::vector<SceneObject*> objects;
    for (SceneObject* root : scene.Roots())
        for (SceneObject* o : Subtree(*root)) objects.push_back(o);
    // Hooks run while every object of the scene is still alive and the scene is still in its list,
    // so a hook can reach other objects of the same scene.
    RunDestroyHooks(objects);

    std::unique_ptr<Scene> owned;
    for (auto* list : {&_scenes, &_staged}) {
        const auto it = FindOwned(*list, scene);
        if (it == list->end()) continue;
        owned = std::move(*it);
        list->erase(it);
        break;
    }
    // The most recently added remaining scene takes over, or none. This happens before the scene
    // is freed, so the pointer does not dangle.
    if (_activeScene == &scene) _activeScene = _scenes.empty() ? nullptr : _scenes.back().get();
    // Objects die with the scene; every handle to them reads as missing from here on.
    owned.reset();
    // Discarding a staged scene leaves handles to components that never woke; those now read as
    // missing and are dropped.
    std::erase_if(_stagedWaking, [](const Ref<Component>& c) { return !c; });
    CompactHookLists();
}

void SceneManager::UnloadAllButPersistent() {
    while (!_scenes.empty()) UnloadScene(*_scenes.front());
}

SceneObject& SceneManager::Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                                       Transform* parent) {
    // The scope lasts until the pose is set, so when it is the outermost one, Awake already sees
    // the final position and rotation.
    BuildScope scope(*this);
    Scene& scene = parent ? parent->GetObject().GetScene() : ActiveScene();
    SceneObject& root = prefab.Build(scene, parent);
    root.GetTransform().SetPositionAndRotation(position, rotation);
    return root;
}

void SceneManager::Destroy(SceneObject& object) {
    // A second request in the same frame is ignored, so an object enters the queue once.
    if (object._pendingDestroy) return;
    object._pendingDestroy = true;
    _destroyQueue.emplace_back(object);
}

void SceneManager::Destroy(Component& component) {
    // An object cannot go on without its transform, so destroying the transform destroys the whole
    // object.
    if (&component == &component.GetObject().GetTransform()) {
        Destroy(component.GetObject());
        return;
    }
    _componentDestroyQueue.emplace_back(component);
}

void SceneManager::DestroyImmediate(SceneObject& object) {
    DestroyNow(object);
}

// Runs all hooks of the tree, then unhooks the root from its parent, then frees the objects. The
// subtree is listed once at the start, and that same list serves both the hooks and the release.
void SceneManager::DestroyNow(SceneObject& root) {
    const std::vector<SceneObject*> objects = Subtree(root);
    RunDestroyHooks(objects);

    if (Transform* parent = root.GetTransform().Parent()) {
        // The subtree's watchers are taken off the count up the tree while the parent still lists
        // this child.
        root.GetTransform().CountWatchersUp(-root.GetTransform()._subtreeWatchers);
        auto& siblings = parent->_children;
        std::erase(siblings, &root.GetTransform());
    }
    Scene& scene = root.GetScene();
    // Release children before the root so no object outlives the scene's bookkeeping.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) scene.Release(**it).reset();
}

void SceneManager::RunDestroyHooks(const std::vector<SceneObject*>& objects) {
    for (SceneObject* o : objects) o->RunDestroyCallbacks();
    // Gathered over all objects first, so every OnDisable in the tree comes before the first
    // OnDestroy, not object by object.
    std::vector<Component*> components;
    for (SceneObject* o : objects)
        for (auto& c : o->_components) components.push_back(c.get());
    RunComponentDestroyHooks(components);
}

void SceneManager::RunComponentDestroyHooks(const std::vector<Component*>& components) {
    // Only components whose OnEnable was called get an OnDisable, which keeps the two paired.
    for (Component* c : components)
        if (c->_onEnableCalled) SetComponentActive(*c, false);
    for (Component* c : components)
        if (c->_awoken && !c->_destroyed) {
            // Set before the hook, so a destroy nested inside OnDestroy does not call it a second
            // time. Components that never woke skip this step and are marked in
            // DestroyComponentNow.
            c->_destroyed = true;
            try {
                c->OnDestroy();
            } catch (const std::exception& e) {
                LogHookError(*c, "OnDestroy", e.what());
            }
        }
    for (Component* c : components) {
        DestroyComponentNow(*c);
        if (c->_listensToContacts) --c->_owner->_contactListeners;
    }
}

void SceneManager::DestroyComponentNow(Component& component) {
    component._destroyed = true;
    if (component._owner && &component != component._owner->_transform) {
        auto& bucket = _hookOrder[component.ExecutionOrder()];
        // The slot is cleared, not erased: destroying B in [A, B, C] leaves [A, null, C], and C is
        // still found at 2 by the pass lists. The identity check keeps a component from clearing a
        // slot that holds another one.
        if (component._hookIndex < bucket.size() && bucket[component._hookIndex] == &component)
            bucket[component._hookIndex] = nullptr;
        _hookListsDirty = true;
    }
}

void SceneManager::Register(Component& component, std::uint32_t typeNumber) {
    _index.Add(component, typeNumber);
    auto& bucket = _hookOrder[component.ExecutionOrder()];
    component._hookIndex = static_cast<std::uint32_t>(bucket.size());
    bucket.push_back(&component);
    if (_buildDepth > 0)
        _waking.emplace_back(component);
    else if (component._owner->ActiveInHierarchy())
        Wake(component);
}

void SceneManager::Wake(Component& component) {
    if (component._awoken || component._destroyed) return;
    // Set before Awake, so a wake-up nested inside it returns at the top.
    component._awoken = true;
    InsertInBucketOrder(_startList[component.ExecutionOrder()], component._hookIndex);
    try {
        component.Awake();
    } catch (const std::exception& e) {
        LogHookError(component, "Awake", e.what());
    }
    // Checked after Awake, which may have disabled, deactivated or destroyed the component. An
    // Awake that threw does not prevent OnEnable.
    if (component._enabled && component._owner->ActiveInHierarchy() && !component._destroyed)
        SetComponentActive(component, true);
}

void SceneManager::SetComponentActive(Component& component, bool active) {
    if (component._onEnableCalled == active) return;
    // Changed before the hook runs, so a hook that asks for the same state again does not call
    // itself.
    component._onEnableCalled = active;
    try {
        if (active)
            component.OnEnable();
        else
            component.OnDisable();
    } catch (const std::exception& e) {
        LogHookError(component, active ? "OnEnable" : "OnDisable", e.what());
    }
}

SceneManager::BuildScope::BuildScope(SceneManager& manager) : _manager(manager) {
    ++_manager._buildDepth;
}

SceneManager::BuildScope::~BuildScope() {
    if (--_manager._buildDepth > 0) return;
    auto waking = std::exchange(_manager._waking, {});
    if (!_manager._staged.empty()) {
        // A staged build lists the components of a whole level.
        if (_manager._stagedWaking.empty()) _manager._stagedWaking.reserve(waking.size());
        _manager.MoveToStagedWaking(waking,
                                    [this](const Component& c) { return _manager.IsStaged(c.GetObject().GetScene()); });
    }
    _manager.WakeAll(std::move(waking));
}

void SceneManager::WakeAll(std::vector<Ref<Component>> components) {
    if (_buildDepth > 0) {
        _waking.insert(_waking.end(), components.begin(), components.end());
        return;
    }
    // By execution order, and in the order given within one: each order read once, not at every
    // comparison (a level wakes some 200,000 components).
    std::vector<std::pair<int, std::size_t>> byOrder;
    byOrder.reserve(components.size());
    for (std::size_t i = 0; i < components.size(); ++i) {
        PrefetchHandlesAhead(components, i);
        if (const Component* c = components[i].Get(); c && !c->_destroyed) byOrder.emplace_back(c->ExecutionOrder(), i);
    }
    std::sort(byOrder.begin(), byOrder.end());
    const auto sorted = [&](std::size_t at) -> const Ref<Component>& { return components[byOrder[at].second]; };
    for (std::size_t k = 0; k < byOrder.size(); ++k) {
        PrefetchHandlesAhead(k, byOrder.size(), sorted);
        Ref<Component>& component = components[byOrder[k].second];
        Component* c = component.Get();
        if (c && !c->_destroyed && c->_owner->ActiveInHierarchy()) Wake(*c);
        // Woken (or destroyed meanwhile), it needs the handle no more; for most components it was the
        // only one, so the anchor need not stay either (a later handle makes another).
        c = component.Get();
        component = nullptr;
        if (c) c->ReleaseUnheldAnchor();
    }
}

std::map<int, std::vector<std::size_t>>& SceneManager::PassList(std::uint8_t skipFlag) {
    if (skipFlag == Component::SkipFixedUpdate) return _fixedUpdateList;
    return skipFlag == Component::SkipUpdate ? _updateList : _lateUpdateList;
}

// The components a pass walks lie scattered over the heap, and each leads to its object: asking for
// the bucket's entry of a component far ahead (a pass lists some of a large bucket's slots, so its
// entries are lines apart), then for the component some slots ahead (its first two lines: the base's
// fields and the first of its type's, which its own prefetch reads), then, once it has arrived, for its
// hook's data (its object, for most), lets the walk overlap those misses instead of waiting on each in turn.
void SceneManager::PrefetchAhead(const std::vector<Component*>& bucket, const std::vector<std::size_t>& slots,
                                 std::size_t at) {
    constexpr std::size_t Distance = 16;
    if (at + 2 * Distance < slots.size()) PrefetchBytes(&bucket[slots[at + 2 * Distance]], sizeof(Component*));
    if (at + Distance < slots.size())
        if (const Component* ahead = bucket[slots[at + Distance]]) PrefetchBytes(ahead, 2 * CacheLineBytes);
    if (at + Distance / 2 < slots.size())
        if (const Component* near = bucket[slots[at + Distance / 2]]) near->PrefetchHookData();
}

// Walks the buckets in ascending execution order and calls the hook on each started, active and
// enabled component. Starting lists a component for all three passes; this walk removes it once
// its skip bit is set or its slot is null.
template <class Hook>
void SceneManager::RunHook(const char* hookName, Hook hook, std::uint8_t skipFlag) {
    // Entries are marked in place and erased together after the walk, so dropping one does not
    // shift those still to come.
    constexpr std::size_t Dropped = static_cast<std::size_t>(-1);
    const bool update = skipFlag == Component::SkipUpdate;
    // Suspension is of the Update pass only.
    const std::uint8_t leaves = update ? skipFlag | Component::UpdateSuspended : skipFlag;
    for (auto& [order, slots] : PassList(skipFlag)) {
        const auto& bucket = _hookOrder[order];
        bool dropped = false;
        Walk walk{&slots, 0};
        if (update) _updateWalk = &walk;
        // Index walks: hooks may create components, which append to the bucket and the list.
        for (; walk.index < slots.size(); ++walk.index) {
            PrefetchAhead(bucket, slots, walk.index);
            Component* c = bucket[slots[walk.index]];
            if (!c || (c->_skippedHooks & leaves)) {
                // Records that the component has left the list, so that resuming it knows to list
                // it again.
                if (c && update && (c->_skippedHooks & Component::UpdateSuspended))
                    c->_skippedHooks |= Component::UpdateUnlisted;
                slots[walk.index] = Dropped;
                dropped = true;
                continue;
            }
            // These are passed over but stay listed, since an inactive or disabled component may
            // take part again later.
            if (c->_destroyed || !c->_started || !c->IsActiveAndEnabled()) continue;
            try {
                hook(*c);
            } catch (const std::exception& e) {
                LogHookError(*c, hookName, e.what());
            }
        }
        _updateWalk = nullptr;
        // Has to precede the relisting below, whose binary search needs a sorted list without
        // marks.
        if (dropped) std::erase(slots, Dropped);
        for (const Ref<Component>& resumed : std::exchange(_resumedBehindWalk, {}))
            if (Component* c = resumed.Get(); c && (c->_skippedHooks & Component::UpdateUnlisted)) ListForUpdate(*c);
    }
}

void SceneManager::ListForUpdate(Component& component) {
    if (component._destroyed || (component._skippedHooks & Component::UpdateSuspended)) return;
    auto& slots = _updateList[component.ExecutionOrder()];
    const std::size_t slot = component._hookIndex;
    auto from = slots.begin();
    // With slots {1, 3, 6} and the walk at 3, a resumed slot 2 waits, while 5 goes in before 6 and
    // still runs this frame. A list of another bucket is not being walked, so the slot goes
    // straight in.
    if (_updateWalk && _updateWalk->slots == &slots && _updateWalk->index < slots.size()) {
        // The walk has passed its place: it waits for the next frame, as it would have had it stayed.
        if (slot <= slots[_updateWalk->index]) {
            _resumedBehindWalk.emplace_back(component);
            return;
        }
        // Ahead of the walk, which has yet to compact what lies behind it.
        from += static_cast<std::ptrdiff_t>(_updateWalk->index + 1);
    }
    component._skippedHooks &= static_cast<std::uint8_t>(~Component::UpdateUnlisted);
    if (component._skippedHooks & Component::SkipUpdate) return;
    slots.insert(std::upper_bound(from, slots.end(), slot), slot);
}

void SceneManager::RunFixedUpdate() {
    // A component first gets FixedUpdate after RunStartAndUpdate has started it, as that is what
    // puts it in this list.
    RunHook(
        "FixedUpdate", [](Component& c) { c.FixedUpdate(); }, Component::SkipFixedUpdate);
}

void SceneManager::RunStartAndUpdate() {
    for (auto& [order, slots] : _startList) {
        const auto& bucket = _hookOrder[order];
        for (std::size_t i = 0; i < slots.size(); ++i) {
            PrefetchAhead(bucket, slots, i);
            Component* c = bucket[slots[i]];
            if (!c || c->_started || !c->_awoken || c->_destroyed || !c->IsActiveAndEnabled()) continue;
            c->_started = true;
            // Only started components take part in the other passes.
            for (auto* pass : {&_fixedUpdateList, &_updateList, &_lateUpdateList})
                InsertInBucketOrder((*pass)[order], slots[i]);
            try {
                c->Start();
            } catch (const std::exception& e) {
                LogHookError(*c, "Start", e.what());
            }
        }
        // Those still waiting (inactive or disabled) stay listed.
        std::erase_if(slots, [&bucket](std::size_t slot) {
            const Component* c = bucket[slot];
            return !c || c->_started || c->_destroyed;
        });
    }
    RunHook(
        "Update", [](Component& c) { c.Update(); }, Component::SkipUpdate);
}

void SceneManager::RunLateUpdate() {
    RunHook(
        "LateUpdate", [](Component& c) { c.LateUpdate(); }, Component::SkipLateUpdate);
}

void SceneManager::EndOfFrame() {
    // Destroy hooks may destroy further objects: drain until quiet.
    while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
        auto components = std::exchange(_componentDestroyQueue, {});
        for (auto& ref : components)
            if (Component* c = ref.Get()) {
                RunComponentDestroyHooks({c});
                _index.Remove(*c);
                auto& owned = c->_owner->_components;
                std::erase_if(owned, [c](const auto& p) { return p.get() == c; });
            }
        auto objects = std::exchange(_destroyQueue, {});
        for (auto& ref : objects)
            if (SceneObject* o = ref.Get()) DestroyNow(*o);
    }
    CompactHookLists();
    auto work = std::exchange(_endOfFrame, {});
    for (auto& step : work) step();
}

void SceneManager::ScheduleEndOfFrame(std::function<void()> work) {
    _endOfFrame.push_back(std::move(work));
}

void SceneManager::CompactHookLists() {
    if (!_hookListsDirty) return;
    _hookListsDirty = false;
    // Emptied in place: a pass that unloaded a scene from a hook is still walking these vectors.
    for (auto* list : {&_fixedUpdateList, &_updateList, &_lateUpdateList, &_startList})
        for (auto& [order, slots] : *list) slots.clear();
    for (auto& [order, bucket] : _hookOrder) {
        std::erase(bucket, nullptr);
        for (std::size_t i = 0; i < bucket.size(); ++i) {
            Component& c = *bucket[i];
            c._hookIndex = static_cast<std::uint32_t>(i);
            if (!c._started) {
                if (c._awoken) _startList[order].push_back(i);
                continue;
            }
            if (!(c._skippedHooks & Component::SkipFixedUpdate)) _fixedUpdateList[order].push_back(i);
            // Listed afresh: one woken behind a walk that this rebuild interrupted is listed here already.
            c._skippedHooks &= static_cast<std::uint8_t>(~Component::UpdateUnlisted);
            if (c._skippedHooks & Component::UpdateSuspended)
                c._skippedHooks |= Component::UpdateUnlisted;
            else if (!(c._skippedHooks & Component::SkipUpdate))
                _updateList[order].push_back(i);
            if (!(c._skippedHooks & Component::SkipLateUpdate)) _lateUpdateList[order].push_back(i);
        }
    }
}

std::vector<SceneObject*> SceneManager::FindObjectsWithTag(const std::string& tag) const {
    std::vector<SceneObject*> result;
    VisitAll(false, [&](const SceneObject& o) {
        if (o.Tag() == tag) result.push_back(const_cast<SceneObject*>(&o));
        return true;
    });
    return result;
}

SceneObject* SceneManager::FindByPath(const std::string& path) const {
    std::vector<std::string> parts;
    std::stringstream stream(path);
    // "Level/Tanks/Tank2" gives three parts, and an empty path gives none.
    for (std::string part; std::getline(stream, part, '/');) parts.push_back(part);
    if (parts.empty()) return nullptr;
    for (Scene* scene : LoadedScenes())
        for (SceneObject* root : scene->Roots()) {
            // If the path breaks off below one root, the search goes on with the next root of the
            // same name. Among children, only the first with a matching name is followed.
            if (root->Name() != parts[0]) continue;
            SceneObject* current = root;
            for (std::size_t i = 1; current && i < parts.size(); ++i) {
                SceneObject* next = nullptr;
                for (Transform* child : current->GetTransform().Children())
                    if (child->GetObject().Name() == parts[i]) {
                        next = &child->GetObject();
                        break;
                    }
                current = next;
            }
            if (current) return current;
        }
    return nullptr;
}

void SceneManager::VisitAll(bool includeInactive, const std::function<bool(const SceneObject&)>& visit) const {
    // One false from the visitor ends the walk over all scenes. The root lists are read live, so a
    // visitor must not create or destroy roots.
    for (Scene* scene : LoadedScenes())
        for (SceneObject* root : scene->Roots())
            if (!root->VisitHierarchy(includeInactive, visit)) return;
}

void SceneManager::VisitHolders(const std::vector<const ComponentIndex::List*>& lists, Wanted wanted,
                                bool includeInactive, const std::function<bool(const SceneObject&)>& visit) const {
    std::size_t count = 0;
    for (const ComponentIndex::List* list : lists) count += list->size();
    if (count == 0) return;
    // The first of many holders tends to come early in a walk, before they are all placed in order: a
    // walk of an eighth as many objects as components goes first, as a step of the walk costs about
    // eight times a component's place in the sets below, so a miss at most doubles the search.
    constexpr std::size_t ComponentsPerWalkedObject = 8;
    if (wanted == Wanted::First && VisitFirstObjects(count / ComponentsPerWalkedObject, includeInactive, visit)) return;
    std::vector<const SceneObject*> holders, ancestors;
    for (const ComponentIndex::List* list : lists)
        for (const Component* c : *list)
            if (!c->_destroyed) holders.push_back(c->_owner);
    // Found up the parents, whatever the scene: the walk of the loaded scenes keeps their order and
    // leaves out the staged and the unreachable, as VisitAll does.
    for (const SceneObject* holder : holders)
        for (const Transform* t = holder->GetTransform().Parent(); t; t = t->Parent())
            ancestors.push_back(&t->GetObject());
    const Branches branches{ObjectSet(std::move(holders)), ObjectSet(std::move(ancestors))};
    for (Scene* scene : LoadedScenes())
        for (SceneObject* root : scene->Roots())
            if (!VisitBranches(*root, branches, includeInactive, visit)) return;
}

bool SceneManager::VisitFirstObjects(std::size_t count, bool includeInactive,
                                     const std::function<bool(const SceneObject&)>& visit) const {
    bool ended = true;
    VisitAll(includeInactive, [&](const SceneObject& o) {
        if (count == 0) return ended = false;
        --count;
        return visit(o);
    });
    return ended;
}

void SceneManager::LogHookError(const Component& component, const char* hookName, const char* what) {
    Log::Error("Exception in " + component.TypeName() + "." + hookName + " on '" + component.GetObject().Path() +
               "': " + what);
}

}  // namespace engine
