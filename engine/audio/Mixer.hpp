// The audio module's mixer: named clips, a bounded set of playing voices (one-shot or looping, each with
// its gain), the master volume and mute. It is clocked by the game's frames, not by a device, so a
// headless run at a fixed frame time mixes the same samples every time. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioOutput.hpp"
#include "engine/audio/SoundClip.hpp"

namespace engine::audio {

/// A playing voice; 0 is none.
using VoiceId = std::uint32_t;

class Mixer {
public:
    /// Voices beyond this push out the oldest one-shot voice.
    static constexpr std::size_t MaxVoices = 24;

    /// Adds or replaces the clip of `name`.
    void Register(const std::string& name, SoundClip clip);
    bool Has(std::string_view name) const;

    /// Starts `name` at `gain`; returns its voice, or 0 (after an error line naming the sound) when no
    /// clip has that name or the clip is empty.
    VoiceId Play(std::string_view name, float gain = 1.0f, bool loop = false);
    /// Ends a voice at once; a finished or unknown voice is ignored.
    void Stop(VoiceId voice);
    void SetGain(VoiceId voice, float gain);
    bool IsPlaying(VoiceId voice) const;
    std::size_t PlayingVoices() const { return _voices.size(); }

    /// Master volume, clamped to 0..1.
    void SetVolume(float volume);
    float Volume() const { return _volume; }
    void SetMuted(bool muted) { _muted = muted; }
    bool Muted() const { return _muted; }

    /// Receives every later frame's samples; the output must outlive its attachment.
    void AddOutput(AudioOutput& output);
    void RemoveOutput(AudioOutput& output);

    /// Mixes the next `seconds` (the samples owed are carried between frames, so frames of any length add
    /// up to the right count) and hands them to the outputs; voices advance even with none attached.
    void Advance(float seconds);

private:
    struct Voice {
        VoiceId id;
        const SoundClip* clip;
        std::size_t position;
        float gain;
        bool loop;
    };
    Voice* Find(VoiceId voice);

    std::map<std::string, SoundClip, std::less<>> _clips;
    std::vector<Voice> _voices;
    std::vector<AudioOutput*> _outputs;
    std::vector<float> _buffer;
    double _owedSamples = 0.0;
    VoiceId _nextId = 1;
    float _volume = 1.0f;
    bool _muted = false;
};

}  // namespace engine::audio
