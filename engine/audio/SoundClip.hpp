// Sound data of the audio module: mono samples in -1..1 at the mixer's one sample rate.
#pragma once

#include <vector>

namespace engine::audio {

/// Samples per second of every clip and of the mixed output.
inline constexpr int SampleRate = 22050;

struct SoundClip {
    std::vector<float> samples;

    float Seconds() const { return static_cast<float>(samples.size()) / SampleRate; }
};

}  // namespace engine::audio
