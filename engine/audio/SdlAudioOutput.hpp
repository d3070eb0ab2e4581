// The SDL2 audio back end: the mixed output queued on the default device. The queue is kept short, so
// sound stays within a few frames of the picture; a machine without an audio device plays silently.
#pragma once

#include <SDL.h>

#include "engine/audio/AudioOutput.hpp"

namespace engine::audio {

class SdlAudioOutput final : public AudioOutput {
public:
    /// Opens the default output device; without one (logged once) every write is dropped.
    SdlAudioOutput();
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    void Write(std::span<const float> samples) override;
    bool IsOpen() const { return _device != 0; }

private:
    SDL_AudioDeviceID _device = 0;
    bool _subsystemStarted = false;
};

}  // namespace engine::audio
