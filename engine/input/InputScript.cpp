/*
 * Turns JSON step text into an InputScript and plays it back as one InputFrame per call. Load
 * reads a file and hands its text to Parse, which checks the steps one by one through ParseStep
 * and stops at the first problem with a DataError naming source, place and reason. ScriptedInput
 * then walks the steps with a step index, a frame counter inside the step and the previous held
 * state, so NextFrame has to be called once per game frame. Presses are worked out during playback
 * from that held state; the script has no field for them.
 */
#include "engine/input/InputScript.hpp"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/assets/JsonReader.hpp"
#include "engine/core/Errors.hpp"
#include "engine/storage/SafeFile.hpp"

namespace engine {
namespace {

using nlohmann::json;

[[noreturn]] void Refuse(const std::string& source, const std::string& place, const std::string& reason) {
    throw DataError(source + ": " + place + ": " + reason);
}

// The range is tested on the double, before narrowing: 1e300 is finite there but does not fit a
// float.
float ReadFinite(const json& value, const std::string& source, const std::string& place) {
    if (!value.is_number()) Refuse(source, place, "must be a number");
    const double number = value.get<double>();
    if (!std::isfinite(number) || std::abs(number) > 1e6) Refuse(source, place, "must be a finite number within +-1e6");
    return static_cast<float>(number);
}

glm::vec2 ReadPair(const json& value, const std::string& source, const std::string& place) {
    if (!value.is_array() || value.size() != 2) Refuse(source, place, "must be an array of two numbers");
    return {ReadFinite(value[0], source, place + "[0]"), ReadFinite(value[1], source, place + "[1]")};
}

InputStep ParseStep(const json& step, const std::string& source, const std::string& place) {
    if (!step.is_object()) Refuse(source, place, "a step must be an object");
    InputStep result;
    for (const auto& [field, value] : step.items()) {
        const std::string at = place + "." + field;
        if (field == "frames") {
            // The type check comes first, then the range is tested as long long so that get<int>
            // below cannot narrow: 3000000000 is refused here.
            if (!value.is_number_integer() || value.get<long long>() < 1 || value.get<long long>() > 100000000)
                Refuse(source, at, "must be a whole number from 1 to 100000000");
            result.frames = value.get<int>();
        } else if (field == "hold") {
            if (!value.is_boolean()) Refuse(source, at, "must be true or false");
            result.frame.pointerHeld = value.get<bool>();
        } else if (field == "release") {
            if (!value.is_boolean()) Refuse(source, at, "must be true or false");
            result.frame.pointerReleased = value.get<bool>();
        } else if (field == "mouse") {
            const glm::vec2 axes = ReadPair(value, source, at);
            result.frame.mouseX = axes.x;
            result.frame.mouseY = axes.y;
        } else if (field == "position") {
            result.frame.pointerPosition = ReadPair(value, source, at);
        } else if (field == "key") {
            if (value.is_string()) {
                result.frame.keysDown.push_back(value.get<std::string>());
            } else if (value.is_array()) {
                for (std::size_t i = 0; i < value.size(); ++i) {
                    // The index goes into the place, so a bad second key of the third step is
                    // reported at "[2].key[1]" under the steps' own place.
                    if (!value[i].is_string()) Refuse(source, at + "[" + std::to_string(i) + "]", "must be a key name");
                    result.frame.keysDown.push_back(value[i].get<std::string>());
                }
            } else {
                Refuse(source, at, "must be a key name or an array of key names");
            }
        } else if (field == "click") {
            if (!value.is_string() || value.get<std::string>().empty())
                Refuse(source, at, "must be the name of a scene object");
            result.frame.click = value.get<std::string>();
        } else if (field == "dt") {
            const float dt = ReadFinite(value, source, at);
            if (dt <= 0.0f || dt > 1.0f) Refuse(source, at, "must be a frame time above 0 and at most 1 second");
            result.frame.frameTime = dt;
        } else {
            Refuse(source, at, "unknown field (known: frames, hold, release, mouse, position, key, click, dt)");
        }
    }
    // Tested after the loop, when both fields have been seen whatever their order in the object.
    if (result.frame.pointerHeld && result.frame.pointerReleased)
        Refuse(source, place, "a step cannot both hold and release the pointer");
    return result;
}

}  // namespace

InputScript InputScript::Parse(const std::string& text, const std::string& source) {
    // Strict like the scene files: no key twice, bounded depth, nothing after the steps.
    const json document = assets::ParseJson(text, source);
    InputScript script;
    // Points at the array wherever it sits: the document itself, or its "steps" member. It refers
    // into `document`, which has to outlive the parsing loop.
    const json* steps = &document;
    std::string stepsPlace = "$";
    if (document.is_object()) {
        for (const auto& [field, value] : document.items()) {
            if (field == "seed") {
                // Holds for non-negative integers only, so -1 and 1.5 are both refused and
                // get<std::uint64_t> cannot wrap.
                if (!value.is_number_unsigned()) Refuse(source, "$.seed", "must be a whole number of 0 or more");
                script.seed = value.get<std::uint64_t>();
            } else if (field == "dt") {
                const float dt = ReadFinite(value, source, "$.dt");
                if (dt <= 0.0f || dt > 1.0f)
                    Refuse(source, "$.dt", "must be a frame time above 0 and at most 1 second");
                script.frameTime = dt;
            } else if (field != "steps") {
                Refuse(source, "$." + field, "unknown field (known: seed, dt, steps)");
            }
        }
        // Must come before the lookup below: operator[] on a const json object does not insert a
        // missing key, and using it for one is undefined.
        if (!document.contains("steps")) Refuse(source, "$", "missing field 'steps'");
        steps = &document["steps"];
        stepsPlace = "$.steps";
    }
    if (!steps->is_array()) Refuse(source, stepsPlace, "must be an array of steps");
    // Wider than int so that the sum can pass the limit and be caught. With steps of 100000000
    // frames, 21 give 2100000000 and fit, while the 22nd goes over 2147483647 and is refused.
    long long total = 0;
    for (std::size_t i = 0; i < steps->size(); ++i) {
        script.steps.push_back(ParseStep((*steps)[i], source, stepsPlace + "[" + std::to_string(i) + "]"));
        total += script.steps.back().frames;
        if (total > std::numeric_limits<int>::max()) Refuse(source, stepsPlace, "too many frames in all");
    }
    return script;
}

InputScript InputScript::Load(const std::filesystem::path& file) {
    auto read = storage::ReadWholeFile(file, MaxFileBytes);
    if (read.status == storage::FileRead::Status::Missing)
        throw DataError(file.string() + ": cannot be read (missing)");
    if (read.status == storage::FileRead::Status::Failed)
        throw DataError(file.string() + ": cannot be read (" + read.error + ")");
    return Parse(read.contents, file.string());
}

// An int is enough for a script that came from Parse, which has already bounded this sum.
int InputScript::TotalFrames() const {
    int total = 0;
    for (const auto& step : steps) total += step.frames;
    return total;
}

ScriptedInput::ScriptedInput(InputScript script) : _script(std::move(script)) {}

// A step of 3 held frames after an idle one gives pointerPressed true, false, false, with
// pointerHeld true in all three.
InputFrame ScriptedInput::NextFrame() {
    if (Finished()) {
        // Past the end the frames are idle with the pointer up, so the held state is cleared to
        // match.
        _wasHeld = false;
        return {};
    }
    const InputStep& step = _script.steps[_step];
    // A copy, because the one-time events are cleared from it below while the script's step stays
    // as parsed.
    InputFrame frame = step.frame;
    // A step's own "dt" wins over the script's. With neither, the value stays empty and the loop
    // uses its own frame time.
    if (!frame.frameTime) frame.frameTime = _script.frameTime;
    // Compared before _wasHeld is updated, otherwise no press would ever show. Two held steps in a
    // row therefore make one press.
    frame.pointerPressed = frame.pointerHeld && !_wasHeld;
    _wasHeld = frame.pointerHeld;
    // Keys, clicks and releases happen once, on the step's first frame.
    if (_frameInStep > 0) {
        frame.keysDown.clear();
        frame.click.clear();
        frame.pointerReleased = false;
    }
    // The counter is raised after the frame is built, so it reads 0 on a step's first frame.
    // `step` is not used once _step has moved on.
    if (++_frameInStep >= step.frames) {
        _frameInStep = 0;
        ++_step;
    }
    return frame;
}

bool ScriptedInput::Finished() const {
    return _step >= _script.steps.size();
}

}  // namespace engine
