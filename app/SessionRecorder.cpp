#include "app/SessionRecorder.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace barrage::app {
namespace {

using json = nlohmann::ordered_json;

// A replayed step gives its keys, click and release on its first frame only, so a frame carrying any
// of them cannot stand for the frames after it.
bool HappensOnce(const engine::InputFrame& frame) {
    return frame.pointerReleased || !frame.keysDown.empty() || !frame.click.empty();
}

bool PositionKnown(const glm::vec2& position) {
    return position.x >= 0.0f && position.y >= 0.0f;
}

json StepJson(const engine::InputStep& step) {
    const engine::InputFrame& frame = step.frame;
    json out = json::object();
    if (step.frames != 1) out["frames"] = step.frames;
    if (frame.pointerHeld) out["hold"] = true;
    if (frame.pointerReleased) out["release"] = true;
    if (frame.mouseX != 0.0f || frame.mouseY != 0.0f) out["mouse"] = {frame.mouseX, frame.mouseY};
    if (PositionKnown(frame.pointerPosition)) out["position"] = {frame.pointerPosition.x, frame.pointerPosition.y};
    if (frame.keysDown.size() == 1)
        out["key"] = frame.keysDown.front();
    else if (!frame.keysDown.empty())
        out["key"] = frame.keysDown;
    if (!frame.click.empty()) out["click"] = frame.click;
    if (frame.frameTime) out["dt"] = *frame.frameTime;
    return out;
}

}  // namespace

SessionRecorder::SessionRecorder(std::filesystem::path file, std::uint64_t seed, float frameTime)
    : _file(std::move(file)), _seed(seed), _frameTime(frameTime), _nextFrameTime(frameTime) {
    Save();
}

engine::InputFrame SessionRecorder::NextFrame() {
    engine::InputFrame frame = _source ? _source->NextFrame() : engine::InputFrame{};
    Add(frame, frame.frameTime.value_or(_nextFrameTime));
    if (++_unsavedFrames >= SaveEveryFrames) {
        Save();
        _unsavedFrames = 0;
    }
    return frame;
}

void SessionRecorder::Add(const engine::InputFrame& frame, float seconds) {
    engine::InputFrame kept = frame;
    // A replay derives the press from the held flag of the frame before.
    kept.pointerPressed = false;
    // Up and down again within one frame: a script step cannot hold and release at once. The shot timer
    // reads such a frame as held, so the hold is what is kept.
    if (kept.pointerHeld) kept.pointerReleased = false;
    kept.frameTime = seconds == _frameTime ? std::nullopt : std::optional<float>(seconds);
    if (!_steps.empty() && _steps.back().frame == kept && !HappensOnce(kept)) {
        ++_steps.back().frames;
        return;
    }
    _steps.push_back({1, std::move(kept)});
}

std::string SessionRecorder::ScriptText() const {
    // One step a line, so a recording reads and diffs like a hand-written script.
    std::string text = "{\"seed\": " + json(_seed).dump() + ", \"dt\": " + json(_frameTime).dump() + ", \"steps\": [";
    for (std::size_t i = 0; i < _steps.size(); ++i) text += (i == 0 ? "\n" : ",\n") + StepJson(_steps[i]).dump();
    return text + "\n]}\n";
}

void SessionRecorder::Save() const {
    std::filesystem::path temporary = _file;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::trunc);
        if (!out) throw std::runtime_error("cannot write the recording " + temporary.string());
        out << ScriptText();
        if (!out.flush()) throw std::runtime_error("cannot write the recording " + temporary.string());
    }
    std::error_code error;
    std::filesystem::rename(temporary, _file, error);
    if (error) throw std::runtime_error("cannot write the recording " + _file.string() + ": " + error.message());
}

}  // namespace barrage::app
