/*
 * Carries out asset and scene operations later than they are asked for: instances are built when
 * their coroutine resumes at an update step, scene loads and unloads run as work queued for the
 * end of the frame. A scene load goes from the pending list through Prepare, which reads the file,
 * and Activate, which builds the scene and swaps it in, to the loaded list. Its shared state
 * carries the progress to the handles. Prepare and Activate both check done first, because a load
 * can be cancelled while it waits.
 */
#include "engine/assets/AssetDatabase.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/Log.hpp"

namespace engine::assets {

AssetDatabase::AssetDatabase(SceneManager& manager, SceneLoader& loader) : _manager(manager), _loader(loader) {
    _manager.RegisterService<AssetDatabase>(this);
}

AssetDatabase::~AssetDatabase() {
    _lifetime.Cancel();
    // The list is taken out before it is walked, so nothing that runs on a completion can change
    // it under the loop.
    for (const auto& state : std::exchange(_pendingLoads, {})) {
        state->done = true;
        state->callbacks.clear();
        state->error = std::make_exception_ptr(OperationCancelledError());
        state->completion.SetException(state->error);
    }
    // Only its own registration is removed; a database registered later stays in place.
    if (_manager.Service<AssetDatabase>() == this) _manager.RegisterService<AssetDatabase>(nullptr);
}

async::WaitUntil AssetDatabase::NextUpdate() const {
    return async::WaitUntil([] { return true; }, _lifetime.Token());
}

void AssetDatabase::AtEndOfFrame(std::function<void()> work) {
    // The weak pointer expires with the database, so work that captured `this` is dropped instead
    // of running on a destroyed object.
    _manager.ScheduleEndOfFrame([alive = std::weak_ptr<bool>(_alive), work = std::move(work)] {
        if (alive.lock()) work();
    });
}

InstanceHandle AssetDatabase::InstantiateAsync(std::string key, Transform* parent, bool inWorldSpace) {
    auto state = std::make_shared<InstanceHandle::State>();
    state->task = Instantiate(std::move(key), Ref<Transform>(parent), parent != nullptr, inWorldSpace, state);
    return InstanceHandle(state);
}

// The arguments are taken by value because the body suspends at once and outlives the caller's
// variables. An empty Ref alone could mean either no parent or one destroyed during the wait;
// hasParent tells the two apart.
async::Task<SceneObject*> AssetDatabase::Instantiate(std::string key, Ref<Transform> parent, bool hasParent,
                                                     bool inWorldSpace, std::shared_ptr<InstanceHandle::State> state) {
    co_await NextUpdate();
    const std::shared_ptr<const Prefab> prefab = _loader.LoadPrefab(key);
    if (hasParent && !parent)
        throw MissingReferenceError("The parent of the new '" + key + "' was destroyed before the instance was made.");
    Transform* parentTransform = parent.Get();
    Scene& scene = parentTransform ? parentTransform->GetObject().GetScene() : _manager.ActiveScene();
    SceneObject* root = nullptr;
    {
        // One scope around building and parenting: the copy wakes where it ends up.
        SceneManager::BuildScope scope(_manager);
        // For a world pose the copy is built without a parent and attached afterwards; otherwise
        // it is built directly under the parent.
        root = &prefab->Build(scene, inWorldSpace ? nullptr : parentTransform);
        if (inWorldSpace && parentTransform) root->GetTransform().SetParent(parentTransform, true);
    }
    // Entries of destroyed instances are dropped here, so the list does not grow with every object
    // ever made.
    std::erase_if(_instances, [](const Ref<SceneObject>& instance) { return !instance; });
    _instances.emplace_back(root);
    state->instance = root;
    co_return root;
}

void AssetDatabase::Release(InstanceHandle& handle) {
    if (!handle.IsValid()) return;
    handle._state->valid = false;
    if (SceneObject* instance = handle.Instance()) _manager.Destroy(*instance);
}

std::vector<SceneObject*> AssetDatabase::Instances() const {
    std::vector<SceneObject*> alive;
    for (const Ref<SceneObject>& instance : _instances)
        if (SceneObject* object = instance.Get()) alive.push_back(object);
    return alive;
}

SceneLoadHandle AssetDatabase::LoadSceneAsync(std::string key, int priority, bool activateOnLoad) {
    auto state = std::make_shared<SceneLoadState>();
    state->key = std::move(key);
    state->priority = priority;
    state->activateOnLoad = activateOnLoad;
    _pendingLoads.push_back(state);
    AtEndOfFrame([this, state] { Prepare(state); });
    return SceneLoadHandle(state);
}

void AssetDatabase::Prepare(const std::shared_ptr<SceneLoadState>& state) {
    if (state->done) return;
    try {
        // Read before the old scenes go: a refused file leaves them running.
        _loader.LoadSceneFile(state->key);
        // The result is not used: a lookup that throws must end the load here, since Activate
        // repeats it outside its try block.
        BuildIndexOf(state->key);
    } catch (const std::exception& error) {
        Log::Error("The scene '" + state->key + "' cannot be loaded: " + error.what());
        Fail(state, std::current_exception());
        return;
    }
    state->ready = true;
    if (state->activateOnLoad) Activate(state);
}

void AssetDatabase::ActivateScene(const SceneLoadHandle& handle) {
    const auto& state = handle._state;
    if (!state || state->done) return;
    // Not read yet: the load activates as soon as it is.
    state->activateOnLoad = true;
    // Calling this twice may queue two activations; the second finds the load done and returns.
    if (state->ready) AtEndOfFrame([this, state] { Activate(state); });
}

void AssetDatabase::Activate(const std::shared_ptr<SceneLoadState>& state) {
    if (state->done) return;
    std::erase(_pendingLoads, state);
    // Built aside before the old scenes go, so that a file refused while it is built leaves them
    // running; it is loaded and wakes once they are gone, as if built after them.
    Scene& scene = _manager.CreateStagedScene(SceneNameOf(state->key), BuildIndexOf(state->key));
    try {
        _loader.BuildInto(state->key, scene);
    } catch (const std::exception& error) {
        // The half-built scene is removed again, and the scenes already loaded have not been
        // touched.
        _manager.UnloadScene(scene);
        Log::Error("The scene '" + state->key + "' cannot be built: " + error.what());
        Fail(state, std::current_exception());
        return;
    }
    // The swap unloads the earlier scenes, so their handles lose their pointers before those would
    // dangle.
    for (const auto& loaded : std::exchange(_loadedScenes, {})) loaded->scene = nullptr;
    _manager.LoadStaged(scene);
    _loadedScenes.push_back(state);
    // Comes last, so that callbacks find the scene loaded and already in the list.
    SceneLoadHandle(state).Finish(&scene, nullptr);
}

void AssetDatabase::Fail(const std::shared_ptr<SceneLoadState>& state, std::exception_ptr error) {
    std::erase(_pendingLoads, state);
    SceneLoadHandle(state).Finish(nullptr, std::move(error));
}

void AssetDatabase::UnloadScene(SceneLoadHandle& handle) {
    if (!handle.IsValid()) return;
    // A copy of the pointer keeps the state alive even if a callback run by Fail reassigns the
    // caller's handle.
    const std::shared_ptr<SceneLoadState> state = handle._state;
    state->valid = false;
    if (!state->done) {
        // Ends the load at once; its step still queued for the end of the frame then finds it done
        // and returns.
        Fail(state, std::make_exception_ptr(OperationCancelledError()));
        return;
    }
    AtEndOfFrame([this, state] {
        // A single-mode load that ran first has unloaded the scene already and cleared it here.
        Scene* scene = std::exchange(state->scene, nullptr);
        std::erase(_loadedScenes, state);
        const auto loaded = _manager.LoadedScenes();
        // The pointer is only compared, not followed, until it is found among the loaded scenes,
        // because the scene may have gone by another way.
        if (scene && std::find(loaded.begin(), loaded.end(), scene) != loaded.end()) _manager.UnloadScene(*scene);
    });
}

void AssetDatabase::Release(SceneLoadHandle& handle) {
    // Only the mark changes, so a load still pending goes on and completes.
    if (handle._state) handle._state->valid = false;
}

int AssetDatabase::BuildIndexOf(const std::string& key) {
    // The list is read at the first lookup and kept, so later changes to it on disk are not seen
    // by this database.
    if (!_sceneList) _sceneList = SceneList::Load(_loader.Paths());
    return _sceneList->BuildIndexOf(key);
}

}  // namespace engine::assets
