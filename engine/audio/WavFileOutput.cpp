/*
 * Streams float samples to disk as 16-bit PCM behind a fixed-size header. The constructor writes a
 * header for zero samples, and each Write appends its data, raises the count and then has
 * WriteSizes rewrite the whole header in place. The stream's error state carries over between
 * these steps, so the one check at the end of WriteSizes also covers the sample data.
 */
#include "engine/audio/WavFileOutput.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/audio/SoundClip.hpp"
#include "engine/core/Errors.hpp"

namespace engine::audio {
namespace {

constexpr std::uint32_t HeaderBytes = 44;
constexpr std::uint16_t BytesPerSample = 2;
// The RIFF sizes are 32-bit: past this the file stops growing (about 27 hours at the mixer's rate).
constexpr std::uint32_t MaxSamples = (std::numeric_limits<std::uint32_t>::max() - HeaderBytes) / BytesPerSample;

void PutLe(std::vector<char>& bytes, std::uint32_t value, int size) {
    // Lowest byte first whatever the machine's byte order: 22050 (0x5622) is stored as 22 56.
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}
void PutTag(std::vector<char>& bytes, const char* tag) {
    bytes.insert(bytes.end(), tag, tag + 4);
}

std::vector<char> Header(std::uint32_t samples) {
    const std::uint32_t dataBytes = samples * BytesPerSample;
    std::vector<char> h;
    PutTag(h, "RIFF");
    // The RIFF size leaves out its own tag and size field, 8 bytes in all: 100 samples give 200
    // data bytes and a RIFF size of 236.
    PutLe(h, HeaderBytes - 8 + dataBytes, 4);
    PutTag(h, "WAVE");
    PutTag(h, "fmt ");
    // The length of the format fields that follow, up to the data tag.
    PutLe(h, 16, 4);
    PutLe(h, 1, 2);  // PCM
    PutLe(h, 1, 2);  // mono
    PutLe(h, SampleRate, 4);
    PutLe(h, SampleRate * BytesPerSample, 4);
    PutLe(h, BytesPerSample, 2);
    PutLe(h, 8 * BytesPerSample, 2);
    PutTag(h, "data");
    PutLe(h, dataBytes, 4);
    return h;
}

}  // namespace

WavFileOutput::WavFileOutput(const std::filesystem::path& file)
    : _file(file), _out(file, std::ios::binary | std::ios::trunc) {
    if (!_out) throw EngineError(file.string() + ": cannot write the audio file: " + std::strerror(errno));
    const std::vector<char> header = Header(0);
    _out.write(header.data(), static_cast<std::streamsize>(header.size()));
    _out.flush();
    if (!_out) throw EngineError(file.string() + ": cannot write the audio file's header");
}

void WavFileOutput::Write(std::span<const float> samples) {
    // Takes only what still fits under MaxSamples, which also keeps the 32-bit sizes in Header
    // from overflowing. Once the file is full, further samples are dropped without an error.
    const std::size_t count = std::min<std::size_t>(samples.size(), MaxSamples - _samples);
    if (count == 0) return;
    std::vector<char> bytes;
    bytes.reserve(count * BytesPerSample);
    for (std::size_t i = 0; i < count; ++i) {
        const float s = std::clamp(samples[i], -1.0f, 1.0f);
        // Scaling by 32767 keeps both ends in range, so -1 becomes -32767. Going through int16_t
        // first keeps the two's complement bits of negative values.
        PutLe(bytes, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(s * 32767.0f))), 2);
    }
    // WriteSizes leaves the write position just behind the header; without this seek the new
    // samples would overwrite the oldest ones.
    _out.seekp(0, std::ios::end);
    _out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    _samples += static_cast<std::uint32_t>(count);
    WriteSizes();
}

void WavFileOutput::WriteSizes() {
    const std::vector<char> header = Header(_samples);
    _out.seekp(0);
    _out.write(header.data(), static_cast<std::streamsize>(header.size()));
    _out.flush();
    // A recording with a hole is no recording: a full disk ends the run, as it does for the trace.
    if (!_out) throw EngineError(_file.string() + ": cannot write the audio file: the write failed");
}

}  // namespace engine::audio
