// Scripted input: a JSON file of steps run in order, each lasting `frames` frames (default 1).
//   {"frames": 30, "hold": true, "mouse": [0.5, 0.0]}   pointer held, axes as given (default 0)
//   {"release": true}                                   pointer released this frame
//   {"key": "R"}  or  {"key": ["R", "Escape"]}          keys went down this frame
//   {"click": "VictoryScreen"}                          click the first button under that object
//   {"frames": 60}                                      idle
// A held step after one that was not held is the press. The file is either that array or an object
// {"seed": N, "dt": S, "steps": [...]} as written by a recording; a step may carry "dt" (its frame time)
// and "position" ([x, y] pointer pixels).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.hpp"

namespace engine {

struct InputStep {
    int frames = 1;
    InputFrame frame;
};

struct InputScript {
    std::optional<std::uint64_t> seed;
    std::optional<float> frameTime;
    std::vector<InputStep> steps;

    /// Parses script text; `source` names it in errors. Throws DataError naming source, place and reason.
    static InputScript Parse(const std::string& text, const std::string& source);
    /// Reads and parses a file; an unreadable file is a DataError too.
    static InputScript Load(const std::filesystem::path& file);
    /// Longer files are refused unread, so a device or an endless file cannot take all memory.
    static constexpr std::size_t MaxFileBytes = std::size_t{64} << 20;

    int TotalFrames() const;
};

/// Plays a script frame by frame; finished after its last frame.
class ScriptedInput final : public InputSource {
public:
    explicit ScriptedInput(InputScript script);
    InputFrame NextFrame() override;
    bool Finished() const override;

private:
    InputScript _script;
    std::size_t _step = 0;
    int _frameInStep = 0;
    bool _wasHeld = false;
};

}  // namespace engine
