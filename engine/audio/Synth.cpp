#include "engine/audio/Synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/SoundClip.hpp"

namespace engine::audio::synth {
namespace {

std::size_t Count(float seconds) {
    // The fraction is cut off, so 0.01 s (220.5 samples) gives 220, and a negative time gives
    // none.
    return static_cast<std::size_t>(std::max(seconds, 0.0f) * SampleRate);
}

// sin(2 pi p) for p in [0, 1): folded onto a quarter turn, then an odd Taylor polynomial, within 1e-7 of
// std::sin and several times cheaper (a recipe calls it for every sample of every tone).
double SineOfTurn(double p) {
    double x = p < 0.5 ? p : p - 1.0;  // [-0.5, 0.5): the same angle
    if (x > 0.25) x = 0.5 - x;         // sin(pi - a) = sin(a)
    if (x < -0.25) x = -0.5 - x;
    const double a = 2.0 * std::numbers::pi * x;
    const double a2 = a * a;
    return a * (1.0 +
                a2 * (-1.0 / 6 + a2 * (1.0 / 120 + a2 * (-1.0 / 5040 + a2 * (1.0 / 362880 - a2 * (1.0 / 39916800))))));
}

// One sample of `wave` at `phase` turns, phase in [0, 1).
float Shape(Wave wave, double phase) {
    switch (wave) {
        case Wave::Sine:
            return static_cast<float>(SineOfTurn(phase));
        case Wave::Square:
            return phase < 0.5 ? 1.0f : -1.0f;
        case Wave::Saw:
            return static_cast<float>(2.0 * phase - 1.0);
        case Wave::Triangle:
            return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
    }
    return 0.0f;
}

}  // namespace

Samples Sweep(Wave wave, float fromHz, float toHz, float seconds) {
    const std::size_t n = Count(seconds);
    Samples out(n);
    const double ratio = fromHz > 0.0f && toHz > 0.0f ? static_cast<double>(toHz) / fromHz : 1.0;
    // The pitch glides by the same factor every sample, so that after sample i it is
    // fromHz * ratio^(i / (n - 1)): a running product instead of a pow per sample.
    const double glide = n > 1 ? std::pow(ratio, 1.0 / static_cast<double>(n - 1)) : 1.0;
    double turnsPerSample = static_cast<double>(fromHz) / SampleRate;
    double phase = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        out[i] = Shape(wave, phase);
        phase += turnsPerSample;
        if (phase >= 1.0) phase -= std::floor(phase);
        turnsPerSample *= glide;
    }
    return out;
}

Samples Noise(float seconds, std::uint32_t seed) {
    Samples out(Count(seconds));
    // Xorshift never leaves a state of zero, so seed 0 is swapped for a fixed non-zero one.
    std::uint32_t state = seed ? seed : 0x9E3779B9u;
    for (float& s : out) {
        // xorshift32: tiny, fast and the same everywhere.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        s = static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
    return out;
}

void Envelope(Samples& samples, float attackSeconds, float decaySeconds) {
    const double attack = std::max(attackSeconds, 0.0f) * SampleRate;
    const double decay = std::max(decaySeconds, 1e-4f) * SampleRate;
    std::size_t i = 0;
    for (; i < samples.size() && static_cast<double>(i) < attack; ++i)
        samples[i] *= static_cast<float>(static_cast<double>(i) / attack);
    // exp(-(t - attack) / decay) as a running product: one exp for the whole tail.
    const double fall = std::exp(-1.0 / decay);
    double gain = std::exp(-(static_cast<double>(i) - attack) / decay);
    for (; i < samples.size(); ++i, gain *= fall) samples[i] *= static_cast<float>(gain);
}

void FadeOut(Samples& samples, float seconds) {
    const std::size_t n = std::min(Count(seconds), samples.size());
    // Here i counts back from the end: with n = 4 the last sample is multiplied by 0 and those
    // before it by 0.25, 0.5 and 0.75.
    for (std::size_t i = 0; i < n; ++i)
        samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(std::max<std::size_t>(n, 1));
}

void LowPass(Samples& samples, float cutoffHz) {
    const float rc = 1.0f / (2.0f * std::numbers::pi_v<float> * std::max(cutoffHz, 1.0f));
    const float dt = 1.0f / SampleRate;
    const float alpha = dt / (rc + dt);
    float y = 0.0f;
    for (float& s : samples) {
        // Each output moves a fraction alpha from the previous output towards the input. The floor
        // of 1 Hz on the cutoff keeps rc finite and alpha between 0 and 1.
        y += alpha * (s - y);
        s = y;
    }
}

void MixInto(Samples& into, const Samples& source, float gain, float atSeconds) {
    const std::size_t start = Count(atSeconds);
    if (into.size() < start + source.size()) into.resize(start + source.size(), 0.0f);
    for (std::size_t i = 0; i < source.size(); ++i) into[start + i] += source[i] * gain;
}

void Normalise(Samples& samples, float peak) {
    float loudest = 0.0f;
    for (float s : samples) loudest = std::max(loudest, std::abs(s));
    // Silence has no peak to scale by, and dividing by it would fill the clip with NaN.
    if (loudest <= 0.0f) return;
    for (float& s : samples) s *= peak / loudest;
}

}  // namespace engine::audio::synth
