// Asset loading at run time, the way game code asks for it: settings assets and template instances
// delivered at the next per-frame update step (Scheduler::Tick), and single-mode scene loads carried
// out at the end of a frame. Registered as a service of its scene manager. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetHandles.hpp"
#include "engine/assets/SceneList.hpp"
#include "engine/assets/SceneLoader.hpp"
#include "engine/async/Cancellation.hpp"
#include "engine/async/Task.hpp"
#include "engine/async/WaitUntil.hpp"
#include "engine/core/SceneManager.hpp"

namespace engine::assets {

class AssetDatabase {
public:
    /// Both must outlive the database.
    AssetDatabase(SceneManager& manager, SceneLoader& loader);
    /// Cancels the loads still waiting (their tasks end with OperationCancelledError, scene loads without
    /// running their callbacks) and leaves the manager's service registry.
    ~AssetDatabase();
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    /// A settings asset of a registered asset type, at the next update step; a refused file ends the
    /// task with its DataError. Loaded once per key: later loads give the same instance.
    template <class T>
    async::Task<std::shared_ptr<T>> LoadAssetAsync(std::string key) {
        co_await NextUpdate();
        co_return _loader.LoadSettings<T>(key);
    }

    /// A copy of a template at the next update step, under `parent` (or at the root of the active
    /// scene). With `inWorldSpace` the template's root pose is taken as a world pose, else as local to
    /// the parent. The database tracks the instance until it is destroyed or released.
    InstanceHandle InstantiateAsync(std::string key, Transform* parent = nullptr, bool inWorldSpace = false);
    /// Destroys the instance (at the end of the frame) and invalidates the handle.
    void Release(InstanceHandle& handle);
    /// Instances made here that are still alive, oldest first.
    std::vector<SceneObject*> Instances() const;

    /// Loads a scene in single mode at the end of this frame: the file is read and parsed, the new scene
    /// is created (named after the key's last part, its build index from the scene list) and built, every
    /// other scene but the persistent one is unloaded, the new scene wakes, is made the active scene, and
    /// the handle completes. A file refused on the way fails the handle, is logged, and leaves the loaded
    /// scenes alone. With `activateOnLoad` false the parsed file waits for ActivateScene, which builds it.
    SceneLoadHandle LoadSceneAsync(std::string key, int priority = 0, bool activateOnLoad = true);
    /// Swaps in a scene loaded with `activateOnLoad` false, at the end of this frame.
    void ActivateScene(const SceneLoadHandle& handle);
    /// Unloads the handle's scene at the end of this frame (a load not yet done is cancelled) and
    /// invalidates the handle.
    void UnloadScene(SceneLoadHandle& handle);
    /// Invalidates the handle; its scene stays loaded.
    void Release(SceneLoadHandle& handle);

private:
    using SceneLoadState = SceneLoadHandle::State;

    /// Due at the first Scheduler tick after it starts; cancelled with the database.
    async::WaitUntil NextUpdate() const;
    async::Task<SceneObject*> Instantiate(std::string key, Ref<Transform> parent, bool hasParent, bool inWorldSpace,
                                          std::shared_ptr<InstanceHandle::State> state);
    /// Runs `work` at the end of the frame, unless the database is gone by then.
    void AtEndOfFrame(std::function<void()> work);
    void Prepare(const std::shared_ptr<SceneLoadState>& state);
    void Activate(const std::shared_ptr<SceneLoadState>& state);
    void Fail(const std::shared_ptr<SceneLoadState>& state, std::exception_ptr error);
    int BuildIndexOf(const std::string& key);

    SceneManager& _manager;
    SceneLoader& _loader;
    async::CancellationSource _lifetime;
    // Work queued for the end of the frame holds it weakly, to find out whether the database is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    std::optional<SceneList> _sceneList;
    std::vector<Ref<SceneObject>> _instances;
    std::vector<std::shared_ptr<SceneLoadState>> _pendingLoads;
    std::vector<std::shared_ptr<SceneLoadState>> _loadedScenes;
};

}  // namespace engine::assets
