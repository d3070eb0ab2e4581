/*
 * Assembles one run of the game from the parsed options: input script, host, recorder, trace,
 * sound file and first scene. Each frame the engine pulls input from the script or from a source
 * set later, through the recorder when there is one, and the trace is written after the frame. The
 * destructor saves the recording.
 */
#include "app/GameSession.hpp"

#include <stdexcept>

#include "engine/assets/AssetPaths.hpp"
#include "engine/assets/SceneList.hpp"
#include "engine/audio/Mixer.hpp"
#include "engine/core/Errors.hpp"
#include "engine/core/Log.hpp"

namespace barrage::app {
namespace {

constexpr int DefaultHeadlessFrames = 600;

// A bare name gets the scene folder, so "Level" becomes "Scenes/Level"; a name with a '/' is taken
// as the whole key. With no name given, the first entry of the scene list opens.
std::string FirstSceneKey(const CliOptions& options, const std::filesystem::path& assets) {
    if (!options.scene.empty())
        return options.scene.find('/') == std::string::npos ? "Scenes/" + options.scene : options.scene;
    const auto list = engine::assets::SceneList::Load(engine::assets::AssetPaths(assets));
    if (list.Scenes().empty())
        throw engine::DataError((assets / "SceneList.json").string() + ": $.scenes: the list is empty");
    return list.Scenes().front();
}

}  // namespace

GameSession::GameSession(const CliOptions& options) : _options(options) {
    if (!options.input.empty()) {
        _script = engine::InputScript::Load(options.input);
        _scriptedInput = std::make_unique<engine::ScriptedInput>(*_script);
    }
    // The option wins over the script's frame time, and with neither the member's initial value
    // stands. This has to be settled before the recorder is built with it.
    if (options.frameTime)
        _frameTime = *options.frameTime;
    else if (_script && _script->frameTime)
        _frameTime = *_script->frameTime;
    // Same order as for the frame time. Presence decides, not the value: --seed 0 overrides a
    // script that carries seed 7.
    const std::uint64_t seed = options.seed ? *options.seed : (_script && _script->seed ? *_script->seed : 0);

    const std::filesystem::path assets = options.assets.empty() ? DefaultAssetsFolder() : options.assets;
    const std::string firstScene = FirstSceneKey(options, assets);
    _host = std::make_unique<GameHost>(assets, options.dataDir.empty() ? DefaultDataFolder() : options.dataDir, seed);
    engine::Engine& engine = _host->Engine();
    if (!options.record.empty()) {
        _recorder = std::make_unique<SessionRecorder>(options.record, seed, _frameTime);
        // Null when there is no script; SetInputSource can give the recorder its source later.
        _recorder->SetSource(_scriptedInput.get());
        engine.SetInputSource(_recorder.get());
    } else if (_scriptedInput) {
        engine.SetInputSource(_scriptedInput.get());
    }
    if (!options.trace.empty()) _trace = std::make_unique<TraceWriter>(options.trace);
    if (!options.audioOut.empty()) {
        _audioOut = std::make_unique<engine::audio::WavFileOutput>(options.audioOut);
        engine.Audio().AddOutput(*_audioOut);
    }

    // The first scene is in place before the first frame, as a launch opens it.
    _host->OpenScene(firstScene);
}

GameSession::~GameSession() {
    if (_recorder) _recorder->Save();
    // The mixer was handed a reference to the output, so it is taken out before the member is
    // destroyed.
    if (_audioOut) Engine().Audio().RemoveOutput(*_audioOut);
}

void GameSession::RunFrame(float seconds) {
    // Set before the engine runs, because the recorder is asked for its input during that frame.
    if (_recorder) _recorder->SetNextFrameTime(seconds);
    Engine().RunFrame(seconds);
    if (_trace) _trace->WriteFrame(Engine());
}

int GameSession::PlannedFrames() const {
    if (_options.frames) return *_options.frames;
    if (_script) return _script->TotalFrames();
    return DefaultHeadlessFrames;
}

void GameSession::SetInputSource(engine::InputSource* source) {
    // Scripted input keeps its place: a source set later is ignored.
    if (_scriptedInput) return;
    // The recorder stays the engine's source and passes on the new one, so that input is recorded
    // too.
    if (_recorder)
        _recorder->SetSource(source);
    else
        Engine().SetInputSource(source);
}

}  // namespace barrage::app
