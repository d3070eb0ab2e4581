/*
 * Reads and completes scene loads through the state that the copies of a handle share with the
 * database. Finish stores the outcome, runs the waiting callbacks and then ends the task. Access
 * goes through an assert in both handle types, so using an empty handle stops a debug build.
 */
#include "engine/assets/AssetHandles.hpp"

#include <cassert>
#include <utility>

#include "engine/core/Log.hpp"

namespace engine::assets {

async::Task<SceneObject*> InstanceHandle::Task() const {
    assert(_state && "an empty InstanceHandle was used");
    return _state->task;
}

SceneLoadHandle::State& SceneLoadHandle::Checked() const {
    assert(_state && "an empty SceneLoadHandle was used");
    return *_state;
}

std::exception_ptr SceneLoadHandle::Error() const {
    return Checked().error;
}

const std::string& SceneLoadHandle::Key() const {
    return Checked().key;
}

int SceneLoadHandle::Priority() const {
    return Checked().priority;
}

Scene* SceneLoadHandle::GetScene() const {
    return Checked().scene;
}

void SceneLoadHandle::Completed(Callback callback) const {
    State& state = Checked();
    if (state.done)
        Run(callback);
    else
        state.callbacks.push_back(std::move(callback));
}

void SceneLoadHandle::Finish(Scene* scene, std::exception_ptr error) const {
    State& state = Checked();
    assert(!state.done && "a scene load ends once");
    // The outcome is stored before the callbacks run, so they can already ask the handle for its
    // scene or error.
    state.done = true;
    state.ready = false;
    state.scene = scene;
    state.error = error;
    // Subscribing from a callback runs the new one at once, as after completion.
    for (const Callback& callback : std::exchange(state.callbacks, {})) Run(callback);
    if (error)
        state.completion.SetException(error);
    else
        state.completion.SetResult(scene);
}

void SceneLoadHandle::Run(const Callback& callback) const {
    // A standard exception stops here, so Finish still reaches the remaining callbacks and the
    // task.
    try {
        callback(*this);
    } catch (const std::exception& error) {
        Log::Error("A completion callback of the scene load '" + Checked().key + "' failed: " + error.what());
    }
}

async::Task<Scene*> SceneLoadHandle::Task() const {
    return Checked().completion.GetTask();
}

}  // namespace engine::assets
