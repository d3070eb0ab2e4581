/*
 * Turns named clips into one mono stream, paced by the seconds passed to Advance. Play adds a
 * voice that points into the clip map, and Advance moves the voices on, sums them into a shared
 * buffer, drops the finished one-shots and hands the buffer to the outputs. Those pointers hold
 * because map nodes do not move when other clips are added, and because replacing a clip first
 * ends its voices.
 */
#include "engine/audio/Mixer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"

namespace engine::audio {

void Mixer::Register(const std::string& name, SoundClip clip) {
    auto found = _clips.find(name);
    if (found != _clips.end()) {
        // Voices read the clip in place: the old one's voices end with it.
        std::erase_if(_voices, [&](const Voice& v) { return v.clip == &found->second; });
        found->second = std::move(clip);
    } else {
        _clips.emplace(name, std::move(clip));
    }
}

bool Mixer::Has(std::string_view name) const {
    return _clips.find(name) != _clips.end();
}

VoiceId Mixer::Play(std::string_view name, float gain, bool loop) {
    const auto found = _clips.find(name);
    if (found == _clips.end() || found->second.samples.empty()) {
        Log::Error("Audio: no sound named '" + std::string(name) + "' to play" +
                   (found == _clips.end() ? "." : " (its clip is empty)."));
        return 0;
    }
    // Voices are appended as they start, so the first non-looping one is the oldest one-shot. When
    // all 24 are loops, the oldest loop gives way instead.
    if (_voices.size() >= MaxVoices) {
        auto oldest = std::find_if(_voices.begin(), _voices.end(), [](const Voice& v) { return !v.loop; });
        _voices.erase(oldest != _voices.end() ? oldest : _voices.begin());
    }
    _voices.push_back({_nextId, &found->second, 0, std::max(gain, 0.0f), loop});
    return _nextId++;
}

Mixer::Voice* Mixer::Find(VoiceId voice) {
    auto found = std::find_if(_voices.begin(), _voices.end(), [voice](const Voice& v) { return v.id == voice; });
    return found != _voices.end() ? &*found : nullptr;
}

void Mixer::Stop(VoiceId voice) {
    std::erase_if(_voices, [voice](const Voice& v) { return v.id == voice; });
}

void Mixer::SetGain(VoiceId voice, float gain) {
    if (Voice* found = Find(voice)) found->gain = std::max(gain, 0.0f);
}

bool Mixer::IsPlaying(VoiceId voice) const {
    return const_cast<Mixer*>(this)->Find(voice) != nullptr;
}

void Mixer::SetVolume(float volume) {
    // NaN would pass through clamp unchanged and spoil the mix, so a non-finite volume becomes
    // silence.
    _volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

void Mixer::AddOutput(AudioOutput& output) {
    if (std::find(_outputs.begin(), _outputs.end(), &output) == _outputs.end()) _outputs.push_back(&output);
}

void Mixer::RemoveOutput(AudioOutput& output) {
    std::erase(_outputs, &output);
}

void Mixer::Advance(float seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative times.
    if (!(seconds > 0.0f)) return;
    // At 1/60 s a frame is worth 367.5 samples: the first call mixes 367 and carries 0.5, the
    // second mixes 368.
    _owedSamples += static_cast<double>(seconds) * SampleRate;
    // A frame time given in whole samples is a float a hair short of them: it still counts as whole.
    const auto count = static_cast<std::size_t>(_owedSamples + 1e-4);
    _owedSamples -= static_cast<double>(count);
    if (count == 0) return;

    if (_outputs.empty()) {
        for (Voice& voice : _voices) {
            voice.position += count;
            // The modulo needs a non-empty clip, which Play ensures. In a clip of 100 samples,
            // position 30 plus 250 gives 280, which wraps to 80.
            if (voice.loop) voice.position %= voice.clip->samples.size();
        }
        std::erase_if(_voices, [](const Voice& v) { return !v.loop && v.position >= v.clip->samples.size(); });
        return;
    }
    _buffer.assign(count, 0.0f);
    // Mute only zeroes the gain: the voices still move on, so unmuting picks a sound up where it
    // would have been.
    const float master = _muted ? 0.0f : _volume;
    for (Voice& voice : _voices) {
        const std::vector<float>& samples = voice.clip->samples;
        const float gain = voice.gain * master;
        for (std::size_t i = 0; i < count; ++i) {
            // The check comes before the read, so a loop can wrap several times within one frame,
            // and a one-shot that runs out leaves the rest of the buffer to the other voices.
            if (voice.position >= samples.size()) {
                if (!voice.loop) break;
                voice.position = 0;
            }
            _buffer[i] += samples[voice.position++] * gain;
        }
    }
    std::erase_if(_voices, [](const Voice& v) { return !v.loop && v.position >= v.clip->samples.size(); });
    // Voices that pile up are limited rather than wrapped around.
    for (float& sample : _buffer) sample = std::clamp(sample, -1.0f, 1.0f);
    // The buffer is refilled by the next Advance, so an output has to use or copy the samples
    // during the call.
    for (AudioOutput* output : _outputs) output->Write(_buffer);
}

}  // namespace engine::audio
