// Building blocks for sounds made in code: oscillator sweeps, seeded noise, envelopes, a low-pass filter
// and mixing. Everything is deterministic (the noise has its own seeded generator and never touches the
// game's random source), so the same recipe gives the same samples on every run.
#pragma once

#include <cstdint>
#include <vector>

namespace engine::audio::synth {

using Samples = std::vector<float>;

enum class Wave { Sine, Square, Saw, Triangle };

/// `seconds` of `wave` gliding from `fromHz` to `toHz` (exponentially, as the ear hears pitch), at
/// amplitude 1.
Samples Sweep(Wave wave, float fromHz, float toHz, float seconds);
/// `seconds` of white noise from a generator seeded with `seed`.
Samples Noise(float seconds, std::uint32_t seed);

/// Rises linearly over `attackSeconds`, then falls as exp(-t / `decaySeconds`).
void Envelope(Samples& samples, float attackSeconds, float decaySeconds);
/// Fades the last `seconds` out to zero, so a clip never ends on a click.
void FadeOut(Samples& samples, float seconds);
/// One-pole low-pass at `cutoffHz`.
void LowPass(Samples& samples, float cutoffHz);
/// Adds `source` x `gain` into `into` from `atSeconds` on, growing `into` as needed.
void MixInto(Samples& into, const Samples& source, float gain, float atSeconds = 0.0f);
/// Scales so the loudest sample is `peak`; silence stays silence.
void Normalise(Samples& samples, float peak);

}  // namespace engine::audio::synth
