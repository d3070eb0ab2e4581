// The engine instance: owns the scene manager and every module (physics, assets, storage, audio, the
// renderer), and runs one frame of the game loop in the fixed frame order of docs/ARCHITECTURE.md.
// This is the only place that encodes that order. One instance at a time; Engine::Current() reaches it.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/SceneManager.hpp"
#include "engine/input/Input.hpp"

namespace engine {

namespace physics {
class PhysicsWorld;
}
namespace assets {
class AssetPaths;
class ComponentRegistry;
class SceneLoader;
class AssetDatabase;
}  // namespace assets
namespace storage {
class KeyValueStore;
}
namespace render {
class RenderBackend;
}
namespace audio {
class Mixer;
}

struct EngineOptions {
    std::filesystem::path assetsFolder;
    /// Where the key-value store file and the analytics file live.
    std::filesystem::path dataFolder;
};

/// Work a module adds to a stage of the frame (the camera director, the scene renderer).
using FrameStageWork = std::function<void()>;

class Engine {
public:
    /// `registry` lists every component and asset type the data files may name.
    Engine(EngineOptions options, assets::ComponentRegistry& registry);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The live instance; asserts that there is one.
    static Engine& Current();
    static bool Exists();

    SceneManager& Scenes() { return _scenes; }
    physics::PhysicsWorld& Physics() { return *_physics; }
    assets::SceneLoader& Loader() { return *_loader; }
    assets::AssetDatabase& Assets() { return *_assets; }
    storage::KeyValueStore& Store() { return *_store; }
    /// The sound mixer, with the stored mute and volume; outputs are attached by the front end.
    audio::Mixer& Audio() { return *_audio; }
    const EngineOptions& Options() const { return _options; }

    void SetInputSource(InputSource* source) { _input = source; }
    InputSource* GetInputSource() const { return _input; }

    /// Work run right after input is sampled (HUD clicks), at step 8 (camera) and step 9 (render).
    /// After the render the frame's sound is mixed.
    void SetInputDispatch(FrameStageWork work) { _inputDispatch = std::move(work); }
    void SetCameraStage(FrameStageWork work) { _cameraStage = std::move(work); }
    void SetRenderStage(FrameStageWork work) { _renderStage = std::move(work); }

    /// Runs one frame that lasted `unscaledSeconds` of real time (a recorded frame time overrides it).
    void RunFrame(float unscaledSeconds);

    /// Set by Escape in the window or by the game; the front end stops after the frame.
    void RequestQuit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

private:
    EngineOptions _options;
    std::unique_ptr<physics::PhysicsWorld> _physics;
    std::unique_ptr<storage::KeyValueStore> _store;
    std::unique_ptr<audio::Mixer> _audio;
    std::unique_ptr<assets::AssetPaths> _paths;
    std::unique_ptr<assets::SceneLoader> _loader;
    // Declared after the modules its objects use, so scenes die first.
    SceneManager _scenes;
    std::unique_ptr<assets::AssetDatabase> _assets;
    InputSource* _input = nullptr;
    FrameStageWork _inputDispatch, _cameraStage, _renderStage;
    float _fixedAccumulator = 0.0f;
    bool _quitRequested = false;
};

}  // namespace engine
