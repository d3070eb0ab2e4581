// The synthesiser's building blocks: the same recipe gives the same samples, pitch and envelopes do
// what they say, and clips end on silence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/audio/SoundClip.hpp"
#include "engine/audio/Synth.hpp"
#include "engine/core/Random.hpp"

namespace engine::audio::synth {
namespace {

// Counts the steps from below zero to zero or above, one per cycle of a plain wave. Each sample is
// compared with the one before it, so the loop starts at from + 1, and to must not exceed the
// size.
int ZeroCrossingsUp(const Samples& s, std::size_t from, std::size_t to) {
    int n = 0;
    for (std::size_t i = from + 1; i < to; ++i) n += s[i - 1] < 0.0f && s[i] >= 0.0f;
    return n;
}

TEST(SynthTest, NoiseIsTheSameForASeedDiffersBetweenSeedsAndLeavesTheGameRandomSourceAlone) {
    Random::Seed(5);
    const float before = Random::Range(0.0f, 1.0f);
    // Seeding again rewinds the shared source. If Noise drew from it, the draw after the three
    // calls would no longer equal the first one.
    Random::Seed(5);
    const Samples a = Noise(0.1f, 42);
    const Samples b = Noise(0.1f, 42);
    const Samples c = Noise(0.1f, 43);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(Random::Range(0.0f, 1.0f), before);
    float peak = 0.0f;
    for (float s : a) peak = std::max(peak, std::abs(s));
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(peak, 0.5f);
}

TEST(SynthTest, ASweepStartsAndEndsAtItsPitches) {
    const Samples steady = Sweep(Wave::Sine, 441.0f, 441.0f, 1.0f);
    ASSERT_EQ(steady.size(), static_cast<std::size_t>(SampleRate));
    // One second at 441 Hz holds 441 cycles. The margin of one allows for a crossing at either
    // edge, which has no sample below zero before it.
    EXPECT_NEAR(ZeroCrossingsUp(steady, 0, steady.size()), 441, 1);

    // Falling an octave: about twice the cycles in the first tenth as in the last.
    const Samples falling = Sweep(Wave::Square, 1000.0f, 500.0f, 1.0f);
    const std::size_t tenth = falling.size() / 10;
    const int early = ZeroCrossingsUp(falling, 0, tenth),
              late = ZeroCrossingsUp(falling, falling.size() - tenth, falling.size());
    EXPECT_NEAR(static_cast<float>(early) / static_cast<float>(late), 1.93f, 0.1f);
}

// The direct formulas the running products and the polynomial sine stand for: the pitch after sample i
// is fromHz * (toHz / fromHz)^(i / (n - 1)), and each wave is read at the phase summed so far.
float ReferenceShape(Wave wave, double phase) {
    const double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return static_cast<float>(std::sin(2.0 * std::numbers::pi * p));
        case Wave::Square:
            return p < 0.5 ? 1.0f : -1.0f;
        case Wave::Saw:
            return static_cast<float>(2.0 * p - 1.0);
        case Wave::Triangle:
            return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
    }
    return 0.0f;
}

Samples ReferenceSweep(Wave wave, float fromHz, float toHz, float seconds) {
    const auto n = static_cast<std::size_t>(seconds * SampleRate);
    Samples out(n);
    double phase = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        out[i] = ReferenceShape(wave, phase);
        const double t = n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0.0;
        phase += fromHz * std::pow(static_cast<double>(toHz) / fromHz, t) / SampleRate;
    }
    return out;
}

TEST(SynthTest, ASweepFollowsTheDirectFormulaSampleBySample) {
    struct Case {
        Wave wave;
        float fromHz, toHz, seconds;
    };
    const Case cases[] = {
        {Wave::Sine, 140.0f, 45.0f, 0.35f},      {Wave::Sine, 1500.0f, 650.0f, 1.0f},
        {Wave::Sine, 8.0f, 8.0f, 1.0f},          {Wave::Sine, 30.0f, 9000.0f, 0.5f},
        {Wave::Saw, 44.0f, 44.0f, 1.0f},         {Wave::Triangle, 523.3f, 523.3f, 0.2f},
        {Wave::Square, 1800.0f, 1260.0f, 0.04f}, {Wave::Sine, 440.0f, 220.0f, 1.0f / SampleRate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.wave) << " " << c.fromHz << " to " << c.toHz);
        const Samples expected = ReferenceSweep(c.wave, c.fromHz, c.toHz, c.seconds);
        const Samples actual = Sweep(c.wave, c.fromHz, c.toHz, c.seconds);
        ASSERT_EQ(actual.size(), expected.size());
        std::size_t flips = 0;
        for (std::size_t i = 0; i < actual.size(); ++i) {
            // Square and saw waves jump (at a half turn, at a whole one); a last-bit difference in the summed
            // phase may put a sample on the other side of an edge.
            if (std::abs(actual[i] - expected[i]) > 1e-5f) ++flips;
        }
        EXPECT_LE(flips, c.wave == Wave::Sine || c.wave == Wave::Triangle ? 0u : 2u);
    }
}

TEST(SynthTest, AnEnvelopeFollowsTheDirectFormula) {
    for (const auto& [attack, decay] : {std::pair{0.0f, 0.05f}, {0.01f, 0.2f}, {0.3f, 1e-5f}, {2.0f, 0.1f}}) {
        SCOPED_TRACE(testing::Message() << "attack " << attack << " decay " << decay);
        Samples s(static_cast<std::size_t>(SampleRate), 1.0f);
        Envelope(s, attack, decay);
        const double a = attack * SampleRate, d = std::max(decay, 1e-4f) * SampleRate;
        for (std::size_t i = 0; i < s.size(); i += 37) {
            const double t = static_cast<double>(i);
            EXPECT_NEAR(s[i], t < a ? t / a : std::exp(-(t - a) / d), 1e-6) << "sample " << i;
        }
    }
}

TEST(SynthTest, EnvelopeRisesThenDecaysAndFadeOutEndsOnSilence) {
    Samples s(static_cast<std::size_t>(SampleRate), 1.0f);
    // The checks show a straight rise over 0.1 s, half way up at its midpoint, then a decay that
    // falls to 1/e, about 0.37, after another 0.2 s.
    Envelope(s, 0.1f, 0.2f);
    const std::size_t attack = SampleRate / 10;
    EXPECT_FLOAT_EQ(s[0], 0.0f);
    EXPECT_NEAR(s[attack / 2], 0.5f, 0.01f);
    EXPECT_NEAR(s[attack + SampleRate / 5], std::exp(-1.0f), 0.01f);
    FadeOut(s, 0.05f);
    EXPECT_EQ(s.back(), 0.0f);
}

TEST(SynthTest, MixIntoGrowsTheTargetAndNormaliseLeavesSilenceSilent) {
    Samples into(10, 0.1f);
    // Ten samples at half gain are added from index 5, so the target grows to 15. Index 4 keeps
    // 0.1, index 5 becomes 0.1 + 0.5 = 0.6, and index 14 holds only the added 0.5.
    MixInto(into, Samples(10, 1.0f), 0.5f, 5.0f / SampleRate);
    ASSERT_EQ(into.size(), 15u);
    EXPECT_FLOAT_EQ(into[4], 0.1f);
    EXPECT_FLOAT_EQ(into[5], 0.6f);
    EXPECT_FLOAT_EQ(into[14], 0.5f);
    // The peak of 0.6 is brought to 0.3, which halves every sample.
    Normalise(into, 0.3f);
    EXPECT_FLOAT_EQ(into[5], 0.3f);
    Samples silent(8, 0.0f);
    // The peak is zero here, so scaling by target over peak would turn the samples into NaN.
    Normalise(silent, 1.0f);
    for (float s : silent) EXPECT_EQ(s, 0.0f);
}

}  // namespace
}  // namespace engine::audio::synth
