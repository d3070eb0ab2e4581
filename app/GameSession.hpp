// One run of the barrage binary: a game host over the command line's folders, the first scene, the
// input source and the trace, shared by the headless driver and the window front end.
#pragma once

#include <memory>
#include <optional>

#include "app/CliOptions.hpp"
#include "app/GameHost.hpp"
#include "app/SessionRecorder.hpp"
#include "app/TraceWriter.hpp"
#include "engine/audio/WavFileOutput.hpp"
#include "engine/input/InputScript.hpp"
#include "engine/runtime/Engine.hpp"

namespace barrage::app {

class GameSession {
public:
    /// Reads the input script, creates the engine and opens the first scene (the boot scene, or
    /// --scene). Throws engine::DataError or std::runtime_error with the reason when any of it is refused.
    explicit GameSession(const CliOptions& options);
    ~GameSession();

    engine::Engine& Engine() { return _host->Engine(); }
    /// Runs one frame of `seconds` and writes its trace line.
    void RunFrame(float seconds);
    /// The frames a headless run plays: --frames, else the script's length, else 600.
    int PlannedFrames() const;
    /// The fixed frame time: --dt, else the script's, else 1/60 s.
    float FrameTime() const { return _frameTime; }
    /// Where the input comes from when no script is given (the window, the autoplay bot).
    void SetInputSource(engine::InputSource* source);

private:
    const CliOptions& _options;
    std::optional<engine::InputScript> _script;
    std::unique_ptr<engine::ScriptedInput> _scriptedInput;
    std::unique_ptr<TraceWriter> _trace;
    // With --record, every frame's input passes through it on its way to the engine.
    std::unique_ptr<SessionRecorder> _recorder;
    // With --audio-out, the mixer's output of every frame.
    std::unique_ptr<engine::audio::WavFileOutput> _audioOut;
    float _frameTime = 1.0f / 60.0f;
    // Last, so that the engine goes first: it holds the input sources and the audio output above.
    std::unique_ptr<GameHost> _host;
};

}  // namespace barrage::app
