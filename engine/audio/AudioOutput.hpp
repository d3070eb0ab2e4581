// Where the mixer's output goes: a device back end (the SDL audio device, a WAV file). A mixer with no
// output attached is the null back end: voices still start, advance and end on the frame clock.
#pragma once

#include <span>

namespace engine::audio {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    /// One frame's mixed mono samples, in -1..1, at SampleRate.
    virtual void Write(std::span<const float> samples) = 0;
};

}  // namespace engine::audio
