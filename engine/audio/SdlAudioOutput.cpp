/*
 * Opens an SDL audio device in queue mode and pushes each mixed block to it from the caller's
 * thread. The constructor records how far it got, and both Write and the destructor go by that
 * state, so a failed start needs no handling by the caller.
 */
#include "engine/audio/SdlAudioOutput.hpp"

#include <string>

#include "engine/audio/SoundClip.hpp"
#include "engine/core/Log.hpp"

namespace engine::audio {
namespace {

// Queued beyond this, the sound lags the picture: the backlog is dropped.
constexpr Uint32 MaxQueuedMilliseconds = 200;

}  // namespace

SdlAudioOutput::SdlAudioOutput() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("Audio: no sound device (") + SDL_GetError() + "); playing silently.");
        return;
    }
    // Set before the device is opened, so the destructor also shuts the subsystem down when the
    // opening fails.
    _subsystemStarted = true;
    SDL_AudioSpec wanted{};
    wanted.freq = SampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = 512;
    // The null callback selects queueing, and allowing no format changes makes SDL convert from
    // mono float itself.
    _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (_device == 0) {
        Log::Info(std::string("Audio: the sound device did not open (") + SDL_GetError() + "); playing silently.");
        return;
    }
    // SDL opens devices paused; without this the queue would fill and never play.
    SDL_PauseAudioDevice(_device, 0);
}

SdlAudioOutput::~SdlAudioOutput() {
    if (_device != 0) SDL_CloseAudioDevice(_device);
    if (_subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Write(std::span<const float> samples) {
    if (_device == 0) return;
    // In bytes: 22050 samples of 4 bytes for 200 ms make 17640.
    const Uint32 limit = SampleRate * sizeof(float) * MaxQueuedMilliseconds / 1000;
    if (SDL_GetQueuedAudioSize(_device) > limit) SDL_ClearQueuedAudio(_device);
    SDL_QueueAudio(_device, samples.data(), static_cast<Uint32>(samples.size_bytes()));
}

}  // namespace engine::audio
