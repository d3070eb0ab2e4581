// Handles of the asset database's run-time operations. Copies of a handle share one operation; a
// default-constructed handle is invalid, as is one given back through AssetDatabase::Release.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/async/TaskCompletionSource.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace engine::assets {

class AssetDatabase;

/// A template instantiation; its task gives the new root object.
class InstanceHandle {
public:
    InstanceHandle() = default;

    bool IsValid() const { return _state && _state->valid; }
    bool IsDone() const { return _state && _state->task.IsValid() && _state->task.IsCompleted(); }
    async::Task<SceneObject*> Task() const;
    /// The new root once made and while it lives; nullptr otherwise.
    SceneObject* Instance() const { return _state ? _state->instance.Get() : nullptr; }

private:
    friend class AssetDatabase;
    struct State {
        async::Task<SceneObject*> task;
        Ref<SceneObject> instance;
        bool valid = true;
    };
    explicit InstanceHandle(std::shared_ptr<State> state) : _state(std::move(state)) {}

    std::shared_ptr<State> _state;
};

/// A single-mode scene load, carried out at the end of a frame.
class SceneLoadHandle {
public:
    using Callback = std::function<void(const SceneLoadHandle&)>;

    SceneLoadHandle() = default;

    bool IsValid() const { return _state && _state->valid; }
    /// Ended: loaded, refused or cancelled.
    bool IsDone() const { return _state && _state->done; }
    /// The error a refused or cancelled load ended with; empty otherwise.
    std::exception_ptr Error() const;
    const std::string& Key() const;
    /// Kept as asked; loads run one at a time, in the order asked, so nothing is ordered by it.
    int Priority() const;
    /// The loaded scene; nullptr before, after a failure, and once the database unloaded it.
    Scene* GetScene() const;
    /// Runs `callback` when the load ends, after the callbacks subscribed before it; at once when it
    /// has ended. A callback that throws is logged and the others still run.
    void Completed(Callback callback) const;
    /// Gives the loaded scene (valid while the scene is loaded), or the error.
    async::Task<Scene*> Task() const;

private:
    friend class AssetDatabase;
    struct State {
        std::string key;
        int priority = 0;
        bool activateOnLoad = true;
        bool valid = true;
        bool ready = false;  // parsed and waiting for activation
        bool done = false;
        Scene* scene = nullptr;
        std::exception_ptr error;
        std::vector<Callback> callbacks;
        async::TaskCompletionSource<Scene*> completion;
    };
    explicit SceneLoadHandle(std::shared_ptr<State> state) : _state(std::move(state)) {}
    State& Checked() const;
    /// Ends the load with the scene or the error: the callbacks in subscription order, then the task.
    void Finish(Scene* scene, std::exception_ptr error) const;
    void Run(const Callback& callback) const;

    std::shared_ptr<State> _state;
};

}  // namespace engine::assets
