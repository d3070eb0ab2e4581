#include "app/SessionRecorder.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "engine/core/Log.hpp"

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

// Writes all of `text` at `offset`; the reason of a failure, or nothing.
std::optional<std::string> WriteAt(int fd, std::string_view text, std::size_t offset) {
    while (!text.empty()) {
        const ssize_t written = ::pwrite(fd, text.data(), text.size(), static_cast<off_t>(offset));
        if (written < 0) {
            if (errno == EINTR) continue;
            return std::strerror(errno);
        }
        text.remove_prefix(static_cast<std::size_t>(written));
        offset += static_cast<std::size_t>(written);
    }
    return std::nullopt;
}

std::string StepLine(const engine::InputStep& step, std::size_t index) {
    // One step a line, so a recording reads and diffs like a hand-written script.
    return (index == 0 ? "\n" : ",\n") + StepJson(step).dump();
}

constexpr std::string_view Closing = "\n]}\n";

}  // namespace

SessionRecorder::SessionRecorder(std::filesystem::path file, std::uint64_t seed, float frameTime)
    : _file(std::move(file)), _frameTime(frameTime), _nextFrameTime(frameTime) {
    _fd = ::open(_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (_fd < 0) throw std::runtime_error("cannot write the recording " + _file.string() + ": " + std::strerror(errno));
    const std::string head =
        "{\"seed\": " + json(seed).dump() + ", \"dt\": " + json(frameTime).dump() + ", \"steps\": [";
    _tail = std::string(Closing);
    if (auto error = WriteAt(_fd, head + _tail, 0)) {
        ::close(_fd);
        _fd = -1;
        throw std::runtime_error("cannot write the recording " + _file.string() + ": " + *error);
    }
    _finalEnd = head.size();
}

SessionRecorder::~SessionRecorder() {
    if (_fd >= 0) ::close(_fd);
}

engine::InputFrame SessionRecorder::NextFrame() {
    engine::InputFrame frame = _source ? _source->NextFrame() : engine::InputFrame{};
    if (!Recording()) return frame;
    Add(frame, frame.frameTime.value_or(_nextFrameTime));
    if (++_unsavedFrames >= SaveEveryFrames) Save();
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

std::string SessionRecorder::TailText() const {
    std::string tail = _steps.empty() ? "" : StepLine(_steps.back(), _stepsFinal + _steps.size() - 1);
    return tail + std::string(Closing);
}

void SessionRecorder::Save() {
    if (!Recording()) return;
    _unsavedFrames = 0;
    // Every step but the last is final: the last may still grow by identical frames.
    std::string final;
    const std::size_t finished = _steps.empty() ? 0 : _steps.size() - 1;
    for (std::size_t i = 0; i < finished; ++i) final += StepLine(_steps[i], _stepsFinal + i);
    std::string tail = TailText();
    const std::size_t oldEnd = _finalEnd + _tail.size();
    if (auto error = WriteAt(_fd, final + tail, _finalEnd)) return Stop(*error);
    const std::size_t newEnd = _finalEnd + final.size() + tail.size();
    if (newEnd < oldEnd && ::ftruncate(_fd, static_cast<off_t>(newEnd)) != 0) return Stop(std::strerror(errno));
    _finalEnd += final.size();
    _stepsFinal += finished;
    _steps.erase(_steps.begin(), _steps.begin() + static_cast<std::ptrdiff_t>(finished));
    _tail = std::move(tail);
}

// Puts the last whole recording back (the tail written before, over whatever part of the new text
// went in) as far as the disk allows, and records no more.
void SessionRecorder::Stop(const std::string& reason) {
    if (!WriteAt(_fd, _tail, _finalEnd)) (void)::ftruncate(_fd, static_cast<off_t>(_finalEnd + _tail.size()));
    ::close(_fd);
    _fd = -1;
    _steps.clear();
    engine::Log::Error("SessionRecorder: cannot write the recording " + _file.string() + " (" + reason +
                       "); recording stops, the game goes on");
}

}  // namespace barrage::app
