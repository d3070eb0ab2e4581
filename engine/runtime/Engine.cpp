#include "engine/runtime/Engine.hpp"

#include <cassert>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/AssetPaths.hpp"
#include "engine/assets/SceneLoader.hpp"
#include "engine/async/Scheduler.hpp"
#include "engine/audio/AudioPreferences.hpp"
#include "engine/audio/Mixer.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/NamedMeshes.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/platform/HeapPages.hpp"
#include "engine/render/MeshLibrary.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "engine/tween/TweenRunner.hpp"

namespace engine {
namespace {

Engine* current = nullptr;

// A long stall must not run physics for seconds in one frame.
constexpr int MaxFixedStepsPerFrame = 8;

// Mesh colliders name the meshes the renderer draws; both come from the one mesh library.
void RegisterCollisionMeshes() {
    for (const std::string& name : render::MeshLibrary::Names()) {
        const auto mesh = render::MeshLibrary::Find(name);
        auto triangles = std::make_shared<physics::TriangleMesh>();
        triangles->positions = mesh->positions;
        triangles->indices = mesh->indices;
        physics::NamedMeshes::Register(name, std::move(triangles));
    }
}

void ResetProcessState() {
    Time::Reset();
    Input::Reset();
    async::Scheduler::Reset();
    tween::TweenRunner::Reset();
}

}  // namespace

Engine::Engine(EngineOptions options, assets::ComponentRegistry& registry)
    : _options(std::move(options)),
      _physics(std::make_unique<physics::PhysicsWorld>()),
      _store(std::make_unique<storage::KeyValueStore>(_options.dataFolder / "progress.json")),
      _audio(std::make_unique<audio::Mixer>()),
      _paths(std::make_unique<assets::AssetPaths>(_options.assetsFolder)),
      _loader(std::make_unique<assets::SceneLoader>(*_paths, registry)) {
    assert(!current && "only one Engine may exist at a time");
    current = this;
    platform::UseLargeHeapPages();
    ResetProcessState();
    audio::AudioPreferences::Load(*_audio, *_store);
    RegisterCollisionMeshes();
    _scenes.RegisterService<physics::PhysicsWorld>(_physics.get());
    _scenes.RegisterService<storage::KeyValueStore>(_store.get());
    _assets = std::make_unique<assets::AssetDatabase>(_scenes, *_loader);
}

Engine::~Engine() {
    // Scenes go first, while every module their destroy hooks may use is still there.
    _scenes.Clear();
    async::Scheduler::Reset();
    tween::TweenRunner::Reset();
    current = nullptr;
}

Engine& Engine::Current() {
    assert(current && "no Engine exists");
    return *current;
}

bool Engine::Exists() {
    return current != nullptr;
}

void Engine::RunFrame(float unscaledSeconds) {
    InputFrame input = _input ? _input->NextFrame() : InputFrame{};
    if (input.frameTime) unscaledSeconds = *input.frameTime;

    // 1. Time.
    Time::BeginFrame(unscaledSeconds);
    // 2. Input, and the HUD clicks it carries.
    Input::SetFrame(std::move(input));
    if (_inputDispatch) _inputDispatch();
    // 3. Fixed steps: FixedUpdate hooks, then the simulation and its contact callbacks.
    _fixedAccumulator += Time::DeltaTime();
    for (int steps = 0; _fixedAccumulator + 1e-6f >= Time::FixedDeltaTime; ++steps) {
        if (steps == MaxFixedStepsPerFrame) {
            _fixedAccumulator = 0.0f;
            break;
        }
        _scenes.RunFixedUpdate();
        _physics->Step(Time::FixedDeltaTime);
        _fixedAccumulator -= Time::FixedDeltaTime;
    }
    // 4. First-frame hooks of new components, then per-frame hooks.
    _scenes.RunStartAndUpdate();
    // 5. Async continuations due at the per-frame update step.
    async::Scheduler::Tick();
    // 6. Tweens.
    tween::TweenRunner::Tick(Time::DeltaTime());
    // 7. After-frame hooks.
    _scenes.RunLateUpdate();
    // 8. Camera director. 9. Render, then the frame's sound, over the frame's real time.
    if (_cameraStage) _cameraStage();
    if (_renderStage) _renderStage();
    _audio->Advance(Time::UnscaledDeltaTime());
    // 10. Deferred destroys and the activation of a finished scene load.
    _scenes.EndOfFrame();
}

}  // namespace engine
