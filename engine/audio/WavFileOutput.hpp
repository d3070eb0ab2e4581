// The WAV back end: the mixed output streamed to a 16-bit mono PCM file at SampleRate. The header's
// sizes are brought up to date after every frame, so the file is a complete WAV even when the run is
// killed. Used by --audio-out in any run, headless included.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioOutput.hpp"

namespace engine::audio {

class WavFileOutput final : public AudioOutput {
public:
    /// Creates (or replaces) `file`; throws EngineError naming the file and the reason when it cannot.
    explicit WavFileOutput(const std::filesystem::path& file);

    /// Appends the samples; throws EngineError naming the file when the write fails (a full disk).
    void Write(std::span<const float> samples) override;
    std::uint32_t SampleCount() const { return _samples; }

private:
    void WriteSizes();

    std::filesystem::path _file;
    std::ofstream _out;
    std::uint32_t _samples = 0;
};

}  // namespace engine::audio
