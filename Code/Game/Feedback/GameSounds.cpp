/*
 * Builds each sound from sweeps and noise, shapes it with filters and envelopes, and registers it
 * with the mixer by name. The Make functions settle only the character of a sound; Clip then fades
 * its end and sets its peak, so loudness is chosen in EnsureRegistered. The engine loop goes
 * around Clip because it must join up with its own start.
 */
#include "Code/Game/Feedback/GameSounds.hpp"

#include "engine/audio/Mixer.hpp"
#include "engine/audio/Synth.hpp"

namespace Code::Game::Feedback {
namespace {

namespace synth = engine::audio::synth;
using synth::Samples;
using synth::Wave;

// The fade comes before the normalising, so the peak is set on the samples as they will be heard.
engine::audio::SoundClip Clip(Samples samples, float peak) {
    synth::FadeOut(samples, 0.01f);
    synth::Normalise(samples, peak);
    return {std::move(samples)};
}

// A deep thump under a short burst of cracking noise.
Samples MakeShot() {
    // The thump lasts 0.35 s and the crack 0.25 s with a shorter envelope, so the low tone is left
    // ringing after the noise.
    Samples body = synth::Sweep(Wave::Sine, 140.0f, 45.0f, 0.35f);
    synth::Envelope(body, 0.002f, 0.09f);
    Samples crack = synth::Noise(0.25f, 11);
    synth::LowPass(crack, 2400.0f);
    synth::Envelope(crack, 0.001f, 0.03f);
    synth::MixInto(body, crack, 0.8f);
    return body;
}

// The falling whistle of the shell over its one-second flight.
Samples MakeWhistle() {
    Samples tone = synth::Sweep(Wave::Sine, 1500.0f, 650.0f, 1.0f);
    // The factor runs from 0.2 at the start through 0.6 halfway to almost 1.0 at the end.
    for (std::size_t i = 0; i < tone.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(tone.size());
        tone[i] *= 0.2f + 0.8f * t;  // swells as it comes down
    }
    // Mixed in after the swell, so the rush of air keeps an even level while the tone grows.
    Samples air = synth::Noise(1.0f, 23);
    synth::LowPass(air, 900.0f);
    synth::MixInto(tone, air, 0.25f);
    return tone;
}

// A rumbling blast: low noise with a sinking boom; `weight` deepens and lengthens it.
Samples MakeBlast(float weight, unsigned seed) {
    // A weight of 1.4 gives 1.26 s of noise filtered at about 357 Hz, and a 0.98 s boom starting
    // near 64 Hz.
    Samples rumble = synth::Noise(0.9f * weight, seed);
    synth::LowPass(rumble, 500.0f / weight);
    synth::Envelope(rumble, 0.004f, 0.22f * weight);
    Samples boom = synth::Sweep(Wave::Sine, 90.0f / weight, 30.0f, 0.7f * weight);
    synth::Envelope(boom, 0.003f, 0.18f * weight);
    synth::MixInto(rumble, boom, 1.2f);
    return rumble;
}

// Metal thrown and landing: a clank and a rattle.
Samples MakeWreck() {
    Samples clank = synth::Sweep(Wave::Square, 220.0f, 160.0f, 0.3f);
    synth::LowPass(clank, 1800.0f);
    synth::Envelope(clank, 0.001f, 0.06f);
    Samples rattle = synth::Noise(0.4f, 37);
    synth::LowPass(rattle, 1200.0f);
    synth::Envelope(rattle, 0.01f, 0.1f);
    // The rattle starts 0.05 s late and ends at 0.45 s, past the 0.3 s clank, so the mix grows
    // longer than the clank was.
    synth::MixInto(clank, rattle, 0.7f, 0.05f);
    return clank;
}

// A low engine chug; a whole number of cycles, so it loops without a seam.
Samples MakeEngine() {
    // 44 and 8 cycles both fit the one second exactly; a fractional count in either would make the
    // loop jump.
    Samples hum = synth::Sweep(Wave::Saw, 44.0f, 44.0f, 1.0f);
    synth::LowPass(hum, 300.0f);
    Samples chug = synth::Sweep(Wave::Sine, 8.0f, 8.0f, 1.0f);
    // The chug swings the level between 0.2 and 1.0 eight times a second. Both buffers need the
    // same duration, as one index reads both.
    for (std::size_t i = 0; i < hum.size(); ++i) hum[i] *= 0.6f + 0.4f * chug[i];
    return hum;
}

// A run of notes, each a soft square tone.
Samples MakeTune(std::initializer_list<float> notes, float noteSeconds) {
    Samples tune;
    float at = 0.0f;
    for (float hz : notes) {
        // Each note lasts 1.6 steps and so overlaps the next: with 0.14 s steps, notes start at 0,
        // 0.14, 0.28 and 0.42 s and last 0.224 s.
        Samples note = synth::Sweep(Wave::Triangle, hz, hz, noteSeconds * 1.6f);
        Samples edge = synth::Sweep(Wave::Square, hz, hz, noteSeconds * 1.6f);
        synth::MixInto(note, edge, 0.15f);
        synth::Envelope(note, 0.01f, noteSeconds * 0.6f);
        synth::MixInto(tune, note, 1.0f, at);
        at += noteSeconds;
    }
    return tune;
}

// The pitch drops to 70 per cent over the click, from 1800 to 1260 Hz for the button.
Samples MakeClick(float hz, float seconds) {
    Samples click = synth::Sweep(Wave::Square, hz, hz * 0.7f, seconds);
    synth::LowPass(click, 3000.0f);
    synth::Envelope(click, 0.001f, seconds / 4.0f);
    return click;
}

}  // namespace

void GameSounds::EnsureRegistered(engine::audio::Mixer& mixer) {
    // Shot stands for the whole set, so every sound has to be registered in this one call.
    if (mixer.Has(Shot)) return;
    mixer.Register(Shot, Clip(MakeShot(), 0.9f));
    mixer.Register(Whistle, Clip(MakeWhistle(), 0.25f));
    mixer.Register(GroundExplosion, Clip(MakeBlast(1.0f, 51), 0.8f));
    mixer.Register(TankExplosion, Clip(MakeBlast(1.4f, 67), 1.0f));
    mixer.Register(WreckThrown, Clip(MakeWreck(), 0.6f));
    // No fade here, as it would leave a dip at every pass of the loop. The peak is full scale
    // because BattleFeedback sets the loudness through the voice's gain.
    mixer.Register(TankEngine, {[] {
                       Samples s = MakeEngine();
                       synth::Normalise(s, 1.0f);
                       return s;
                   }()});
    mixer.Register(Victory, Clip(MakeTune({523.3f, 659.3f, 784.0f, 1046.5f}, 0.14f), 0.5f));
    mixer.Register(Defeat, Clip(MakeTune({392.0f, 349.2f, 311.1f, 261.6f}, 0.22f), 0.5f));
    mixer.Register(ButtonClick, Clip(MakeClick(1800.0f, 0.04f), 0.4f));
    mixer.Register(RefusedClick, Clip(MakeClick(420.0f, 0.07f), 0.3f));
}

}  // namespace Code::Game::Feedback
