// Session recording: an input source that passes on every frame of another source (the window, the
// autoplay bot, a script) and keeps it, so the session can be written as an input script that
// `--input` replays frame for frame. The file is written as a stream: finished steps are appended and
// dropped from memory, and only the step under way and the closing bracket are written again after
// them, so every write is a valid script and takes time by what is new, not by the session's length.
// A failed write is logged and ends the recording; the game goes on.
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
    ~SessionRecorder() override;
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    /// Where the frames come from; none gives idle frames.
    void SetSource(engine::InputSource* source) { _source = source; }
    /// The frame time the loop passes for the coming frame (a frame's own frame time overrides it).
    void SetNextFrameTime(float seconds) { _nextFrameTime = seconds; }

    engine::InputFrame NextFrame() override;
    bool Finished() const override { return _source && _source->Finished(); }

    /// Adds one frame as the game ran it; identical consecutive frames share a step.
    void Add(const engine::InputFrame& frame, float seconds);
    /// The steps not yet final in the file: those since the last write, and the one under way.
    const std::vector<engine::InputStep>& Steps() const { return _steps; }
    /// Writes the frames so far; on failure logs why and stops recording.
    void Save();
    /// False once a write has failed.
    bool Recording() const { return _fd >= 0; }

private:
    /// The step under way and the closing bracket, as they follow the final steps in the file.
    std::string TailText() const;
    void Stop(const std::string& reason);

    std::filesystem::path _file;
    float _frameTime;
    engine::InputSource* _source = nullptr;
    float _nextFrameTime;
    std::vector<engine::InputStep> _steps;
    int _unsavedFrames = 0;
    int _fd = -1;
    /// Where the final part of the file ends; the tail is written from here.
    std::size_t _finalEnd = 0;
    std::size_t _stepsFinal = 0;
    /// What the file holds after the final part.
    std::string _tail;
};

}  // namespace barrage::app
