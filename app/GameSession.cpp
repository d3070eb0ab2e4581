#include "app/GameSession.hpp"

#include <stdexcept>

#include "Code/Game/GameComponents.hpp"
#include "Code/VantrelCodeSubmodule/ToolkitComponents.hpp"
#include "engine/analytics/AnalyticsSdk.hpp"
#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/AssetPaths.hpp"
#include "engine/assets/SceneList.hpp"
#include "engine/audio/Mixer.hpp"
#include "engine/core/Errors.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/runtime/EngineComponents.hpp"
#include "engine/ui/Button.hpp"

namespace barrage::app {
namespace {

constexpr int DefaultHeadlessFrames = 600;

std::string FirstSceneKey(const CliOptions& options, const std::filesystem::path& assets) {
    if (!options.scene.empty())
        return options.scene.find('/') == std::string::npos ? "Scenes/" + options.scene : options.scene;
    const auto list = engine::assets::SceneList::Load(engine::assets::AssetPaths(assets));
    if (list.Scenes().empty())
        throw engine::DataError((assets / "SceneList.json").string() + ": $.scenes: the list is empty");
    return list.Scenes().front();
}

}  // namespace

void RegisterAllTypes(engine::assets::ComponentRegistry& registry) {
    engine::RegisterEngineComponents(registry);
    Code::VantrelCodeSubmodule::RegisterToolkitComponents(registry);
    Code::Game::RegisterGameComponents(registry);
}

GameSession::GameSession(const CliOptions& options) : _options(options) {
    RegisterAllTypes(_registry);
    if (!options.input.empty()) {
        _script = engine::InputScript::Load(options.input);
        _scriptedInput = std::make_unique<engine::ScriptedInput>(*_script);
    }
    if (options.frameTime)
        _frameTime = *options.frameTime;
    else if (_script && _script->frameTime)
        _frameTime = *_script->frameTime;
    const std::uint64_t seed = options.seed ? *options.seed : (_script && _script->seed ? *_script->seed : 0);

    engine::EngineOptions engineOptions;
    engineOptions.assetsFolder = options.assets.empty() ? DefaultAssetsFolder() : options.assets;
    engineOptions.dataFolder = options.dataDir.empty() ? DefaultDataFolder() : options.dataDir;
    const std::string firstScene = FirstSceneKey(options, engineOptions.assetsFolder);

    engine::analytics::AnalyticsSdk::Reset();
    engine::analytics::AnalyticsSdk::SetOutputFolder(engineOptions.dataFolder);
    _engine = std::make_unique<engine::Engine>(engineOptions, _registry);
    engine::Random::Seed(seed);
    if (!options.record.empty()) {
        _recorder = std::make_unique<SessionRecorder>(options.record, seed, _frameTime);
        _recorder->SetSource(_scriptedInput.get());
        _engine->SetInputSource(_recorder.get());
    } else if (_scriptedInput) {
        _engine->SetInputSource(_scriptedInput.get());
    }
    _engine->SetInputDispatch([this] {
        const std::string& click = engine::Input::Current().click;
        if (!click.empty()) engine::ui::ClickButtonUnder(_engine->Scenes(), click);
    });
    if (!options.trace.empty()) _trace = std::make_unique<TraceWriter>(options.trace);
    if (!options.audioOut.empty()) {
        _audioOut = std::make_unique<engine::audio::WavFileOutput>(options.audioOut);
        _engine->Audio().AddOutput(*_audioOut);
    }

    // The first scene is in place before the first frame, as a launch opens it.
    auto load = _engine->Assets().LoadSceneAsync(firstScene, 0, true);
    _engine->Scenes().EndOfFrame();
    if (load.Error()) std::rethrow_exception(load.Error());
}

GameSession::~GameSession() {
    if (_recorder) _recorder->Save();
    if (_audioOut) _engine->Audio().RemoveOutput(*_audioOut);
    _engine.reset();
    engine::analytics::AnalyticsSdk::SetOutputFolder({});
}

void GameSession::RunFrame(float seconds) {
    if (_recorder) _recorder->SetNextFrameTime(seconds);
    _engine->RunFrame(seconds);
    if (_trace) _trace->WriteFrame(*_engine);
}

int GameSession::PlannedFrames() const {
    if (_options.frames) return *_options.frames;
    if (_script) return _script->TotalFrames();
    return DefaultHeadlessFrames;
}

void GameSession::SetInputSource(engine::InputSource* source) {
    if (_scriptedInput) return;
    if (_recorder)
        _recorder->SetSource(source);
    else
        _engine->SetInputSource(source);
}

}  // namespace barrage::app
