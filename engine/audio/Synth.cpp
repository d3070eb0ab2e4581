/*
 * Generates and reshapes plain vectors of samples. Sweep and Noise create a vector, the other
 * functions change one in place, and a recipe chains them in the order it needs. Lengths in
 * seconds go through one conversion to whole samples, and no state is kept between calls.
 */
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

float Shape(Wave wave, double phase) {
    // Phase counts cycles, not radians, and only its fraction matters. The triangle starts at -1,
    // crosses 0 at a quarter and peaks at 1 halfway.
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

}  // namespace

Samples Sweep(Wave wave, float fromHz, float toHz, float seconds) {
    const std::size_t n = Count(seconds);
    Samples out(n);
    double phase = 0.0;
    // A frequency of zero or below has no usable ratio, so the tone then holds fromHz throughout.
    const double ratio = fromHz > 0.0f && toHz > 0.0f ? static_cast<double>(toHz) / fromHz : 1.0;
    for (std::size_t i = 0; i < n; ++i) {
        out[i] = Shape(wave, phase);
        const double t = n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0.0;
        // Adding up the phase step by step keeps the wave continuous while the pitch moves. From
        // 220 to 880 Hz the ratio is 4, so the midpoint is 440 Hz.
        phase += fromHz * std::pow(ratio, t) / SampleRate;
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
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i);
        // With no attack the first branch is never taken, so nothing is divided by zero. One decay
        // time after the peak the gain is about 0.37.
        const double gain = t < attack ? t / attack : std::exp(-(t - attack) / decay);
        samples[i] *= static_cast<float>(gain);
    }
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
