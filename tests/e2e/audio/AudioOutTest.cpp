// --audio-out heard: a scripted win of the first level replayed headless, its mixed sound read back from
// the WAV file and lined up with the trace's frames. Sound starts at every shot, explosion and refused
// release; nothing sounds before the battle; the mute switch silences the run and the next launch.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "engine/audio/SoundClip.hpp"
#include "support/BarrageRun.hpp"
#include "support/FileSizeCap.hpp"
#include "support/TestGame.hpp"

namespace barrage::testing {
namespace {

// Dividing by 60.0 keeps the fraction if the rate is not a multiple of 60; the cut to whole
// samples comes later, for each frame, so the error does not grow along the file.
constexpr double SamplesPerFrame = engine::audio::SampleRate / 60.0;

std::vector<float> ReadWav(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<float> samples;
    // Skips the 44 header bytes, then joins two bytes at a time, low byte first. The cast to 16
    // bits restores the sign: 00 80 becomes -32768 and so -1.0, while 00 40 becomes 16384 and so
    // 0.5. A file of 44 bytes or fewer gives no samples.
    for (std::size_t i = 44; i + 1 < b.size(); i += 2)
        samples.push_back(static_cast<float>(static_cast<std::int16_t>(b[i] | (b[i + 1] << 8))) / 32768.0f);
    return samples;
}

// Loudness of trace frame `frame` (traces count frames from 1; the file holds each frame's time in turn).
double Rms(const std::vector<float>& samples, int frame) {
    // Frame 1 starts at sample 0. The frame must be at least 1, as a negative start does not fit
    // the unsigned type.
    const auto from = static_cast<std::size_t>((frame - 1) * SamplesPerFrame);
    const auto to = std::min(samples.size(), static_cast<std::size_t>(frame * SamplesPerFrame));
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += samples[i] * samples[i];
    // A frame past the end of the sound counts as silent, which also avoids dividing by zero.
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

// Finds the entity by its id, not by its position in the list. The component has to be present,
// because reading a const JSON object does not add a missing key.
const nlohmann::json& Component(const nlohmann::json& line, int entity, const char* type) {
    for (const auto& e : line["entities"])
        if (e["id"] == entity) return e["components"][type];
    throw std::runtime_error("no entity " + std::to_string(entity));
}

struct Events {
    std::vector<int> shots, explosions, refusedReleases;
};

// From the gun's clocks and the shell's explosion request, frame by frame.
Events Find(const std::vector<nlohmann::json>& trace) {
    Events events;
    // Starts at the second line, since each event is a change from the line before.
    for (std::size_t i = 1; i < trace.size(); ++i) {
        const auto &before = Component(trace[i - 1], 0, "c_Timer"), &now = Component(trace[i], 0, "c_Timer");
        const int frame = trace[i]["frame"];
        const bool shot = before["isReload"] == true && now["isReload"] == false;
        // A release restarts the hold clock.
        const bool released = now["Time"].get<double>() > before["Time"].get<double>();
        // Firing also restarts the hold clock, so a release counts as refused only if no shot
        // began on the same frame.
        if (shot) events.shots.push_back(frame);
        if (released && !shot && Component(trace[i - 1], 1, "c_ChangeCamera")["isChancge"] == true)
            events.refusedReleases.push_back(frame);
        // Taken by position, and with a check for the key, because the explosion request is not on
        // the shell in every frame.
        const auto& shell = trace[i]["entities"][2]["components"];
        const auto& shellBefore = trace[i - 1]["entities"][2]["components"];
        const bool exploded = shell.contains("r_BombExplode") && shell["r_BombExplode"]["isExplode"] == true;
        const bool wasExploded =
            shellBefore.contains("r_BombExplode") && shellBefore["r_BombExplode"]["isExplode"] == true;
        // Counts only the first frame of a request that stays set for several.
        if (exploded && !wasExploded) events.explosions.push_back(frame);
    }
    return events;
}

class AudioOutTest : public ::testing::Test {
protected:
    AudioOutTest() {
        // A first hold, then two shots: the first misses the tank, the second destroys it.
        std::ifstream in(std::filesystem::path(TEST_DATA_DIR) / "data/audio/first-level-win.json");
        script = nlohmann::json::parse(in);
    }

    struct Heard {
        std::vector<float> samples;
        std::vector<nlohmann::json> trace;
    };
    // Two calls with the same data folder act as a launch and a relaunch. The input, sound and
    // trace files have the same names in each call, so both results are read into memory before
    // returning.
    Heard Play(const nlohmann::json& steps, const std::filesystem::path& data) {
        const auto input = folder.Path() / "input.json", wav = folder.Path() / "out.wav",
                   trace = folder.Path() / "trace.jsonl";
        WriteFile(input, steps.dump());
        const RunResult run = RunBarrage({"--headless", "--scene", "Level01", "--data-dir", data.string(), "--input",
                                          input.string(), "--trace", trace.string(), "--audio-out", wav.string()});
        // An EXPECT, because the ASSERT macros return without a value and cannot be used in a
        // function that returns one.
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        return {ReadWav(wav), ReadTrace(trace)};
    }

    TempFolder folder{"audio"};
    nlohmann::json script;
};

TEST_F(AudioOutTest, SoundStartsAtEveryShotExplosionAndRefusedReleaseAndNotBeforeTheBattle) {
    const Heard heard = Play(script, folder.Path() / "data");
    ASSERT_FALSE(heard.trace.empty());
    // One sample of tolerance covers the rounding when the frame length is not a whole number.
    EXPECT_NEAR(static_cast<double>(heard.samples.size()), heard.trace.size() * SamplesPerFrame, 1.0);

    const Events events = Find(heard.trace);
    EXPECT_EQ(events.shots.size(), 2u);
    EXPECT_EQ(events.explosions.size(), 2u);
    EXPECT_EQ(events.refusedReleases.size(), 1u) << "the battle's first hold";
    std::vector<int> onsets = events.shots;
    onsets.insert(onsets.end(), events.explosions.begin(), events.explosions.end());
    onsets.insert(onsets.end(), events.refusedReleases.begin(), events.refusedReleases.end());
    for (const int frame : onsets) {
        EXPECT_GT(Rms(heard.samples, frame), 0.1) << "frame " << frame;
        // Loudness alone could be the tail of an earlier sound, so the frame must also be more
        // than twice as loud as the one before: after 0.06 it needs more than 0.12.
        EXPECT_GT(Rms(heard.samples, frame), 2.0 * Rms(heard.samples, frame - 1)) << "frame " << frame;
    }
    // The opening view is quiet until the first hold is refused.
    for (int frame = 1; frame < events.refusedReleases.front(); ++frame)
        ASSERT_EQ(Rms(heard.samples, frame), 0.0) << "frame " << frame;
}

TEST_F(AudioOutTest, MuteSilencesTheRunAndTheNextLaunchWithoutTouchingTheProgress) {
    const auto data = folder.Path() / "data";
    // An array holding one step, the M key, placed ahead of the script so that the sound is off
    // before the first hold.
    nlohmann::json muted = nlohmann::json::array({{{"key", "M"}}});
    muted.insert(muted.end(), script.begin(), script.end());
    const Heard first = Play(muted, data);
    ASSERT_GT(first.samples.size(), 0u);
    // Stops at the first audible sample instead of reporting thousands.
    for (float s : first.samples) ASSERT_EQ(s, 0.0f);
    EXPECT_EQ(Find(first.trace).shots.size(), 2u) << "the same battle, only silent";

    // The script has no M key this time, so the silence can only come from what the first launch
    // left in the data folder.
    const Heard relaunch = Play(script, data);
    ASSERT_GT(relaunch.samples.size(), 0u);
    for (float s : relaunch.samples) ASSERT_EQ(s, 0.0f);

    // The same two launches with sound on store the same progress.
    Play(script, folder.Path() / "loud data");
    const Heard loudRelaunch = Play(script, folder.Path() / "loud data");
    EXPECT_EQ(relaunch.trace.back()["stored"], loudRelaunch.trace.back()["stored"]);
    // Two missing values would compare as equal, so this makes sure that there was progress to
    // compare.
    EXPECT_FALSE(loudRelaunch.trace.back()["stored"]["TotalLevelsPlayed"].is_null());
}

TEST_F(AudioOutTest, AnAudioFileThatCannotBeWrittenEndsTheRunWithItsName) {
    const auto input = folder.Path() / "input.json";
    WriteFile(input, script.dump());
    // A cap of 0 means that no limit is set. With 20000 bytes there is room for (20000 - 44) / 2 =
    // 9978 samples, so the file can be opened and the writing fails later.
    const struct {
        const char* what;
        std::filesystem::path file;
        rlim_t cap;
    } cases[] = {{"no such folder", folder.Path() / "missing" / "out.wav", 0},
                 {"the disk fills up during the run", folder.Path() / "out.wav", 20000}};
    for (const auto& c : cases) {
        // The optional keeps the cap in place for this one run; it is reset before the results are
        // checked.
        std::optional<FileSizeCap> cap;
        if (c.cap) cap.emplace(c.cap);
        const RunResult run =
            RunBarrage({"--headless", "--scene", "Level01", "--data-dir", (folder.Path() / "data").string(), "--input",
                        input.string(), "--audio-out", c.file.string()});
        cap.reset();
        EXPECT_EQ(run.exitCode, 1) << c.what;
        EXPECT_NE(run.errors.find(c.file.string()), std::string::npos) << c.what << ": " << run.errors;
    }
}

}  // namespace
}  // namespace barrage::testing
