// Session recording: what is kept of each frame, how frames share steps, and that the written file
// replays the same frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/SessionRecorder.hpp"
#include "support/FileSizeCap.hpp"
#include "support/TestGame.hpp"

namespace barrage::testing {
namespace {

namespace fs = std::filesystem;
constexpr float Dt = 1.0f / 60.0f;

// pointerPressed is left unset; FramesSource derives it from the frame before.
engine::InputFrame Held(float x = 0.0f, float y = 0.0f) {
    engine::InputFrame frame;
    frame.pointerHeld = true;
    frame.mouseX = x;
    frame.mouseY = y;
    return frame;
}
engine::InputFrame Released() {
    engine::InputFrame frame;
    frame.pointerReleased = true;
    return frame;
}
engine::InputFrame Key(const std::string& key) {
    engine::InputFrame frame;
    frame.keysDown.push_back(key);
    return frame;
}
engine::InputFrame Click(const std::string& name) {
    engine::InputFrame frame;
    frame.click = name;
    return frame;
}

/// Plays frames in order, marking the press as a live source does.
class FramesSource final : public engine::InputSource {
public:
    explicit FramesSource(std::vector<engine::InputFrame> frames) : _frames(std::move(frames)) {}
    engine::InputFrame NextFrame() override {
        // Once the list is used up, every further call returns an idle frame, so a test may ask
        // for more frames than it supplied.
        engine::InputFrame frame = _next < _frames.size() ? _frames[_next++] : engine::InputFrame{};
        // A press is the first held frame after one that was not held: Held, Held, Released, Held
        // gives presses on the first and the last.
        frame.pointerPressed = frame.pointerHeld && !_wasHeld;
        _wasHeld = frame.pointerHeld;
        return frame;
    }

private:
    std::vector<engine::InputFrame> _frames;
    std::size_t _next = 0;
    bool _wasHeld = false;
};

class SessionRecorderTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so the folder must stay above the
    // path built from it.
    TempFolder folder{"record"};
    fs::path file = folder.Path() / "session.json";
};

TEST_F(SessionRecorderTest, IdenticalFramesShareAStepButReleasesKeysAndClicksStayAlone) {
    app::SessionRecorder recorder(file, 7, Dt);
    const std::vector<engine::InputFrame> frames{{},
                                                 {},
                                                 {},
                                                 Held(0.5f),
                                                 Held(0.5f),
                                                 Held(0.5f),
                                                 Held(),
                                                 Released(),
                                                 Released(),
                                                 Key("R"),
                                                 Key("R"),
                                                 Click("VictoryScreen"),
                                                 Click("VictoryScreen")};
    for (const auto& frame : frames) recorder.Add(frame, Dt);

    std::vector<int> lengths;
    for (const auto& step : recorder.Steps()) lengths.push_back(step.frames);
    // Three idle frames and three at 0.5 form the two long steps; the move back to 0 starts a new
    // one. The two releases, two keys and two clicks stay single although each equals its
    // neighbour, since sharing a step would blur how often they happened. In all 3 + 3 + 7 = 13
    // frames.
    EXPECT_EQ(lengths, (std::vector<int>{3, 3, 1, 1, 1, 1, 1, 1, 1}));
}

TEST_F(SessionRecorderTest, AFrameTimeIsWrittenOnlyWhereItDiffersFromTheRunsOwn) {
    app::SessionRecorder recorder(file, 42, Dt);
    recorder.Add({}, Dt);
    recorder.Add({}, 0.02f);
    recorder.Add({}, 0.02f);
    recorder.Add({}, Dt);
    recorder.Save();

    const nlohmann::json script = nlohmann::json::parse(std::ifstream(file));
    EXPECT_EQ(script["seed"], 42);
    EXPECT_EQ(script["dt"].get<float>(), Dt);
    // All four frames carry the same idle input, so only the frame time splits them: one at Dt,
    // two at 0.02, one at Dt.
    ASSERT_EQ(script["steps"].size(), 3u);
    EXPECT_FALSE(script["steps"][0].contains("dt"));
    EXPECT_EQ(script["steps"][1]["dt"].get<float>(), 0.02f);
    EXPECT_EQ(script["steps"][1]["frames"], 2);
    EXPECT_FALSE(script["steps"][2].contains("dt"));
}

TEST_F(SessionRecorderTest, TheWrittenScriptReplaysEveryFrameAsRecorded) {
    // A third has no finite decimal form, so it shows whether the text keeps enough digits to give
    // back the same float.
    engine::InputFrame positioned = Held(-0.25f, 1.0f / 3.0f);
    positioned.pointerPosition = {640.5f, 360.0f};
    engine::InputFrame twoKeys;
    twoKeys.keysDown = {"R", "Escape"};
    const std::vector<engine::InputFrame> frames{
        {},         {},         Held(),  Held(0.1f, -2.0f),         positioned, positioned, Released(), Held(), Held(),
        Released(), Released(), twoKeys, Click("HUD/DefeatScreen"), {}};
    // One entry per frame above, 14 in each list; the recording loop runs over this list and the
    // comparison over the other.
    const std::vector<float> seconds{Dt, Dt, Dt, 0.031f, Dt, Dt, Dt, 0.5f, 0.5f, Dt, Dt, Dt, Dt, 0.0125f};

    FramesSource source(frames);
    app::SessionRecorder recorder(file, 3, Dt);
    recorder.SetSource(&source);
    std::vector<engine::InputFrame> live;
    for (float dt : seconds) {
        // Set before NextFrame, because that call both fetches the frame and records it with this
        // time.
        recorder.SetNextFrameTime(dt);
        live.push_back(recorder.NextFrame());
    }
    recorder.Save();

    const engine::InputScript script = engine::InputScript::Load(file);
    EXPECT_EQ(script.seed, 3u);
    ASSERT_EQ(script.TotalFrames(), static_cast<int>(frames.size()));
    EXPECT_LT(script.steps.size(), frames.size());
    engine::ScriptedInput replay(script);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // Compared with what the source handed out rather than with frames, since only the former
        // carries the press marks, which the replay has to reproduce.
        engine::InputFrame expected = live[i];
        expected.frameTime = seconds[i];  // a replayed frame always carries its frame time
        EXPECT_EQ(replay.NextFrame(), expected) << "frame " << i;
    }
}

TEST_F(SessionRecorderTest, AFrameReleasedAndPressedAgainIsKeptAsHeld) {
    app::SessionRecorder recorder(file, 0, Dt);
    engine::InputFrame upAndDown = Held(0.2f);
    // Held and released in the same frame. The recording drops the release, so the frame equals
    // the one before and joins its step, giving one step of two frames.
    upAndDown.pointerReleased = true;
    recorder.Add(Held(0.2f), Dt);
    recorder.Add(upAndDown, Dt);
    recorder.Save();
    const engine::InputScript script = engine::InputScript::Load(file);
    ASSERT_EQ(script.steps.size(), 1u);
    EXPECT_EQ(script.steps[0].frames, 2);
    EXPECT_TRUE(script.steps[0].frame.pointerHeld);
    EXPECT_FALSE(script.steps[0].frame.pointerReleased);
}

TEST_F(SessionRecorderTest, TheSourcesFramesPassThroughUnchanged) {
    FramesSource source({Held(0.3f), Released(), Click("VictoryScreen")});
    // A source is used up as it is read, so the expected frames need a second one with the same
    // list.
    FramesSource reference({Held(0.3f), Released(), Click("VictoryScreen")});
    app::SessionRecorder recorder(file, 0, Dt);
    recorder.SetSource(&source);
    // Four calls for three frames: the last one checks the idle frame after the end of the list.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(recorder.NextFrame(), reference.NextFrame()) << "frame " << i;
}

TEST_F(SessionRecorderTest, ARunThatEndsEarlyLeavesTheLastWholeRecording) {
    std::vector<engine::InputFrame> frames;
    // Ten frames more than one periodic write covers; these ten are the ones expected to be lost.
    for (int i = 0; i < app::SessionRecorder::SaveEveryFrames + 10; ++i)
        frames.push_back(i % 7 ? Held(0.1f * i) : Released());
    FramesSource source(frames);
    {
        // The inner scope destroys the recorder before the file is read, which shows that its
        // destructor does not write the frames still pending.
        app::SessionRecorder recorder(file, 0, Dt);
        recorder.SetSource(&source);
        // Nothing run yet: already a valid, empty recording.
        EXPECT_EQ(engine::InputScript::Load(file).TotalFrames(), 0);
        for (std::size_t i = 0; i < frames.size(); ++i) recorder.NextFrame();
        // No Save() at the end: the run stops here.
    }
    EXPECT_EQ(engine::InputScript::Load(file).TotalFrames(), app::SessionRecorder::SaveEveryFrames);
    // Any other entry would be a working file that the recorder failed to remove.
    for (const auto& entry : fs::directory_iterator(folder.Path()))
        EXPECT_EQ(entry.path().filename(), "session.json") << "left behind: " << entry.path();
}

// Frames varied enough that most get a step of their own, with idle runs that span the writes.
std::vector<engine::InputFrame> VariedFrames(int count) {
    std::vector<engine::InputFrame> frames;
    for (int i = 0; i < count; ++i) {
        // The first 150 of every 500 frames are idle. In the rest every seventh is a release, and
        // neighbouring held frames differ in mouseX, so they cannot share a step.
        if (i % 500 < 150)
            frames.push_back({});
        else
            frames.push_back(i % 7 ? Held(0.01f * static_cast<float>(i % 97)) : Released());
    }
    return frames;
}

TEST_F(SessionRecorderTest, ARecordingWrittenOverManyWritesReplaysEveryFrameAndKeepsLittleInMemory) {
    // Five full periodic writes and a tail of 123 frames that only the final Save() puts in the
    // file.
    const std::vector<engine::InputFrame> frames = VariedFrames(5 * app::SessionRecorder::SaveEveryFrames + 123);
    FramesSource source(frames);
    app::SessionRecorder recorder(file, 5, Dt);
    recorder.SetSource(&source);
    std::vector<engine::InputFrame> live;
    std::size_t mostKept = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        live.push_back(recorder.NextFrame());
        // Taken after every frame, because the number of kept steps peaks just before a write and
        // a single look at the end would miss it.
        mostKept = std::max(mostKept, recorder.Steps().size());
    }
    recorder.Save();
    // Written steps leave memory: never more than a write's worth is held.
    EXPECT_LE(mostKept, static_cast<std::size_t>(app::SessionRecorder::SaveEveryFrames) + 1);

    const engine::InputScript script = engine::InputScript::Load(file);
    ASSERT_EQ(script.TotalFrames(), static_cast<int>(frames.size()));
    engine::ScriptedInput replay(script);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        engine::InputFrame expected = live[i];
        // SetNextFrameTime is never called here, so each frame has the run's own time.
        expected.frameTime = Dt;
        // ASSERT rather than EXPECT: one lost frame would shift all the later ones and report
        // thousands of failures.
        ASSERT_EQ(replay.NextFrame(), expected) << "frame " << i;
    }
}

TEST_F(SessionRecorderTest, AFullDiskStopsTheRecordingWithALogLineAndTheFramesGoOn) {
    const std::vector<engine::InputFrame> frames = VariedFrames(10 * app::SessionRecorder::SaveEveryFrames);
    FramesSource source(frames);
    FramesSource reference(frames);
    engine::LogCapture log;
    {
        // The file size limit stands in for a full disk. It is declared before the recorder, so it
        // outlasts it, and it ends with this scope, before the file is read back.
        FileSizeCap cap(16 * 1024);
        // Without a working limit no write would fail and the test would prove nothing.
        ASSERT_TRUE(cap.Capped());
        app::SessionRecorder recorder(file, 0, Dt);
        recorder.SetSource(&source);
        for (std::size_t i = 0; i < frames.size(); ++i) ASSERT_EQ(recorder.NextFrame(), reference.NextFrame());
        EXPECT_FALSE(recorder.Recording());
        // Saving after the recording has stopped must stay silent: the check below allows one
        // error in total.
        recorder.Save();
    }
    ASSERT_EQ(log.CountErrors(), 1) << log.Lines().back().text;
    EXPECT_TRUE(log.Contains("cannot write the recording " + file.string() + " (File too large)"));
    // What stays is the last whole recording: a script of whole writes.
    const engine::InputScript script = engine::InputScript::Load(file);
    // At least one write fitted under the limit, and a whole multiple of SaveEveryFrames shows
    // that the failed write left no part of itself behind.
    EXPECT_GT(script.TotalFrames(), 0);
    EXPECT_EQ(script.TotalFrames() % app::SessionRecorder::SaveEveryFrames, 0);
    EXPECT_LE(fs::file_size(file), 16u * 1024u);
}

TEST_F(SessionRecorderTest, SavingReplacesAnEarlierFileWhole) {
    // Far longer than a recording of one frame, so writing over only its beginning would leave
    // trailing x characters and the script would not load.
    std::ofstream(file) << std::string(100000, 'x');
    app::SessionRecorder recorder(file, 0, Dt);
    recorder.Add(Held(), Dt);
    recorder.Save();
    EXPECT_EQ(engine::InputScript::Load(file).TotalFrames(), 1);
}

TEST_F(SessionRecorderTest, AnUnwritablePlaceFailsBeforeTheRun) {
    // The parent folder does not exist. The constructor itself has to throw, so the player learns
    // of it before any frame is played.
    EXPECT_THROW(app::SessionRecorder(folder.Path() / "missing" / "session.json", 0, Dt), std::runtime_error);
}

}  // namespace
}  // namespace barrage::testing
