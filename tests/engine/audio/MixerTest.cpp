// The mixer: frame-clocked sample counts, one-shot and looping voices, gain, volume, mute, limits, and
// bad requests that are refused without harm.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/Mixer.hpp"
#include "engine/core/Log.hpp"

namespace engine::audio {
namespace {

// Collects what the mixer hands out.
class Recording final : public AudioOutput {
public:
    std::vector<float> samples;
    int writes = 0;
    // The samples are copied to the end of one long record, so an index into it is the number of
    // samples produced since the output was attached.
    void Write(std::span<const float> s) override {
        samples.insert(samples.end(), s.begin(), s.end());
        ++writes;
    }
};

SoundClip Constant(float value, std::size_t length) {
    // The parentheses select the constructor taking a count and a value. Braces would make a list
    // of two elements.
    return {std::vector<float>(length, value)};
}

class MixerTest : public ::testing::Test {
protected:
    MixerTest() {
        Log::SetConsoleEnabled(false);
        // The tests rely on these lengths: 100 samples for the one-shot checks and 30 for the
        // looping ones.
        mixer.Register("Half", Constant(0.5f, 100));
        mixer.Register("Tenth", Constant(0.1f, 30));
        mixer.AddOutput(out);
    }
    // Advances exactly `count` samples.
    void Samples(std::size_t count) { mixer.Advance(static_cast<float>(count) / SampleRate); }

    Mixer mixer;
    Recording out;
};

TEST_F(MixerTest, FramesOfAnyLengthAddUpToTheSamplesOfTheirTotalTime) {
    for (const float frameTime : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f, 0.042f}) {
        Mixer clocked;
        Recording recording;
        clocked.AddOutput(recording);
        // Rounded to whole frames, so the total is not always three seconds: 0.042 s gives 71
        // frames, or 2.982 s. The expected count is therefore worked out from the frames actually
        // run.
        const int frames = static_cast<int>(std::lround(3.0f / frameTime));
        for (int i = 0; i < frames; ++i) clocked.Advance(frameTime);
        const double expected = static_cast<double>(frames) * frameTime * SampleRate;
        // The tolerance is one sample for the whole run, not for each frame, so fractions of a
        // sample must be carried over between frames.
        EXPECT_NEAR(static_cast<double>(recording.samples.size()), expected, 1.0) << "frame time " << frameTime;
    }
}

TEST_F(MixerTest, AOneShotVoicePlaysItsClipOnceThenEnds) {
    const VoiceId voice = mixer.Play("Half");
    ASSERT_NE(voice, 0u);
    // Runs past the 100-sample clip: index 99 is its last sample and index 100 the first silent
    // one.
    Samples(150);
    ASSERT_EQ(out.samples.size(), 150u);
    EXPECT_FLOAT_EQ(out.samples[0], 0.5f);
    EXPECT_FLOAT_EQ(out.samples[99], 0.5f);
    EXPECT_FLOAT_EQ(out.samples[100], 0.0f);
    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_EQ(mixer.PlayingVoices(), 0u);
}

TEST_F(MixerTest, ALoopingVoiceWrapsUntilStopped) {
    const VoiceId voice = mixer.Play("Tenth", 1.0f, true);
    // 95 samples are three passes through the 30-sample clip plus five more, so the seams at 30,
    // 60 and 90 are all checked for gaps.
    Samples(95);
    for (float s : out.samples) ASSERT_FLOAT_EQ(s, 0.1f);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    mixer.Stop(voice);
    Samples(10);
    EXPECT_FLOAT_EQ(out.samples.back(), 0.0f);
}

TEST_F(MixerTest, VoicesAddUpScaledByGainAndVolumeAndAreLimitedToFullScale) {
    mixer.Play("Half", 0.5f);
    mixer.Play("Tenth", 2.0f);
    mixer.SetVolume(0.5f);
    Samples(1);
    // The voices give 0.5 * 0.5 = 0.25 and 0.1 * 2 = 0.2, and the volume halves their sum to
    // 0.225. A gain above 1 is allowed.
    EXPECT_FLOAT_EQ(out.samples[0], (0.25f + 0.2f) * 0.5f);

    mixer.SetVolume(1.0f);
    // Four more voices bring the sum to 0.25 + 0.2 + 2.0 = 2.45, which must come out as 1.0.
    for (int i = 0; i < 4; ++i) mixer.Play("Half");
    Samples(1);
    EXPECT_FLOAT_EQ(out.samples[1], 1.0f);
}

TEST_F(MixerTest, MuteSilencesEverySampleWhileVoicesGoOnAndEndOnTime) {
    const VoiceId voice = mixer.Play("Half");
    mixer.SetMuted(true);
    Samples(60);
    for (float s : out.samples) ASSERT_EQ(s, 0.0f);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    mixer.SetMuted(false);
    // The clip moved on 60 samples while muted, so 40 are left: sound from index 60 to 99, and
    // silence from index 100.
    Samples(60);
    EXPECT_FLOAT_EQ(out.samples[60], 0.5f) << "the voice resumes where it would have been";
    EXPECT_FLOAT_EQ(out.samples[100], 0.0f);
}

TEST_F(MixerTest, WithoutAnOutputVoicesStillAdvanceOnTheFrameClock) {
    mixer.RemoveOutput(out);
    const VoiceId oneShot = mixer.Play("Half");
    const VoiceId loop = mixer.Play("Tenth", 1.0f, true);
    // Stopping one sample short and then adding the last one pins the end of the clip exactly,
    // with no output attached.
    Samples(99);
    EXPECT_TRUE(mixer.IsPlaying(oneShot));
    Samples(1);
    EXPECT_FALSE(mixer.IsPlaying(oneShot));
    EXPECT_TRUE(mixer.IsPlaying(loop));
    EXPECT_TRUE(out.samples.empty());
    // An output attached later receives only what is mixed from now on, so its first sample comes
    // from the loop and not from the finished one-shot.
    mixer.AddOutput(out);
    Samples(1);
    EXPECT_FLOAT_EQ(out.samples[0], 0.1f);
}

TEST_F(MixerTest, VolumeIsClampedAndANonNumberSilences) {
    // Infinity is treated like NaN and gives 0, unlike the finite 7.0, which is clamped to 1.
    const struct {
        float asked, kept;
    } cases[] = {{-1.0f, 0.0f}, {0.3f, 0.3f}, {7.0f, 1.0f}, {NAN, 0.0f}, {INFINITY, 0.0f}};
    for (const auto& c : cases) {
        mixer.SetVolume(c.asked);
        EXPECT_FLOAT_EQ(mixer.Volume(), c.kept) << c.asked;
    }
}

TEST_F(MixerTest, AnUnknownOrEmptySoundIsRefusedWithAnErrorNamingIt) {
    LogCapture log;
    // Registering an empty clip is accepted here. The refusal comes from Play, which returns 0
    // just as it does for a name never registered.
    mixer.Register("Nothing", {});
    EXPECT_EQ(mixer.Play("Missing"), 0u);
    EXPECT_EQ(mixer.Play("Nothing"), 0u);
    EXPECT_EQ(log.CountErrors(), 2);
    EXPECT_TRUE(log.Contains("'Missing'"));
    EXPECT_TRUE(log.Contains("'Nothing'"));
    // Voice 0 is none: stopping or changing it is harmless.
    mixer.Stop(0);
    mixer.SetGain(0, 1.0f);
    Samples(5);
    for (float s : out.samples) EXPECT_EQ(s, 0.0f);
}

TEST_F(MixerTest, ANewVoiceBeyondTheLimitPushesOutTheOldestOneShotNotALoop) {
    const VoiceId loop = mixer.Play("Tenth", 1.0f, true);
    const VoiceId oldest = mixer.Play("Half");
    // Starts at 2 because the loop and the oldest one-shot already hold two places, so this fills
    // the mixer exactly to its limit.
    for (std::size_t i = 2; i < Mixer::MaxVoices; ++i) mixer.Play("Half");
    ASSERT_EQ(mixer.PlayingVoices(), Mixer::MaxVoices);
    const VoiceId newest = mixer.Play("Half");
    EXPECT_EQ(mixer.PlayingVoices(), Mixer::MaxVoices);
    // The loop is older than every one-shot here, so age alone does not decide which voice goes.
    EXPECT_TRUE(mixer.IsPlaying(loop));
    EXPECT_FALSE(mixer.IsPlaying(oldest));
    EXPECT_TRUE(mixer.IsPlaying(newest));
}

TEST_F(MixerTest, ReplacingAClipEndsTheVoicesThatReadTheOldOne) {
    // Looping, so it cannot have ended by itself. Only the replacement explains why it stops.
    const VoiceId voice = mixer.Play("Half", 1.0f, true);
    mixer.Register("Half", Constant(-0.25f, 10));
    EXPECT_FALSE(mixer.IsPlaying(voice));
    mixer.Play("Half");
    Samples(1);
    // Exactly -0.25 shows the new clip alone. An old voice still sounding would have added its
    // 0.5.
    EXPECT_FLOAT_EQ(out.samples[0], -0.25f);
}

}  // namespace
}  // namespace engine::audio
