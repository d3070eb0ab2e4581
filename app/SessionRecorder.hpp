// Session recording: an input source that passes on every frame of another source (the window, the
// autoplay bot, a script) and keeps it, so the session can be written as an input script that
// `--input` replays frame for frame. The file is always replaced whole (a temporary file renamed over
// it), so a run that ends early leaves the last complete recording, never half a file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputScript.hpp"

namespace barrage::app {

class SessionRecorder final : public engine::InputSource {
public:
    /// Frames are written every this many recorded frames, and at the end.
    static constexpr int SaveEveryFrames = 600;

    /// `frameTime` is the run's fixed frame time, written once at the top; frames that ran with another
    /// carry their own. Writes an empty recording at once, so an unwritable file fails before the run.
    /// Throws std::runtime_error when the file cannot be written.
    SessionRecorder(std::filesystem::path file, std::uint64_t seed, float frameTime);

    /// Where the frames come from; none gives idle frames.
    void SetSource(engine::InputSource* source) { _source = source; }
    /// The frame time the loop passes for the coming frame (a frame's own frame time overrides it).
    void SetNextFrameTime(float seconds) { _nextFrameTime = seconds; }

    engine::InputFrame NextFrame() override;
    bool Finished() const override { return _source && _source->Finished(); }

    /// Adds one frame as the game ran it; identical consecutive frames share a step.
    void Add(const engine::InputFrame& frame, float seconds);
    const std::vector<engine::InputStep>& Steps() const { return _steps; }
    /// The recording in the object form of an input script, one step a line.
    std::string ScriptText() const;
    /// Writes the recording. Throws std::runtime_error when the file cannot be written.
    void Save() const;

private:
    std::filesystem::path _file;
    std::uint64_t _seed;
    float _frameTime;
    engine::InputSource* _source = nullptr;
    float _nextFrameTime;
    std::vector<engine::InputStep> _steps;
    int _unsavedFrames = 0;
};

}  // namespace barrage::app
