// The WAV back end: a valid 16-bit mono file after every write, samples as written, and an unwritable
// path refused with its name.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/audio/SoundClip.hpp"
#include "engine/audio/WavFileOutput.hpp"
#include "engine/core/Errors.hpp"
#include "support/FileSizeCap.hpp"
#include "support/TestGame.hpp"

namespace engine::audio {
namespace {

struct Wav {
    std::uint32_t riffSize = 0, dataSize = 0, rate = 0;
    std::uint16_t format = 0, channels = 0, bits = 0;
    std::vector<std::int16_t> samples;
};

// Assembles a little-endian value byte by byte, so the result does not depend on the host's byte
// order: 24 00 00 00 gives 36. Nothing checks the range, so the caller keeps at + size within b.
std::uint32_t Le(const std::vector<unsigned char>& b, std::size_t at, int size) {
    std::uint32_t v = 0;
    for (int i = 0; i < size; ++i) v |= static_cast<std::uint32_t>(b[at + i]) << (8 * i);
    return v;
}

// Parses by fixed offsets, which fits a header of exactly 44 bytes with the data chunk straight
// after the format chunk. A shorter file fails the expectation and comes back as a zeroed Wav
// instead of being read past its end.
Wav Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Wav w;
    EXPECT_GE(b.size(), 44u);
    if (b.size() < 44) return w;
    EXPECT_EQ(std::memcmp(b.data(), "RIFF", 4), 0);
    EXPECT_EQ(std::memcmp(b.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(std::memcmp(b.data() + 36, "data", 4), 0);
    w.riffSize = Le(b, 4, 4);
    w.format = static_cast<std::uint16_t>(Le(b, 20, 2));
    w.channels = static_cast<std::uint16_t>(Le(b, 22, 2));
    w.rate = Le(b, 24, 4);
    w.bits = static_cast<std::uint16_t>(Le(b, 34, 2));
    w.dataSize = Le(b, 40, 4);
    // Samples run to the end of the file, not to dataSize, so a header that disagrees with the
    // content shows up in the tests.
    for (std::size_t i = 44; i + 1 < b.size(); i += 2) w.samples.push_back(static_cast<std::int16_t>(Le(b, i, 2)));
    return w;
}

TEST(WavFileOutputTest, EveryWriteLeavesACompleteFileHoldingTheSamplesSoFar) {
    barrage::testing::TempFolder folder("wav");
    const auto file = folder.Path() / "out.wav";
    WavFileOutput wav(file);
    Wav empty = Read(file);
    EXPECT_EQ(empty.dataSize, 0u);
    // The RIFF size leaves out its own 8-byte preamble: 44 - 8 = 36 for a bare header.
    EXPECT_EQ(empty.riffSize, 36u);

    const std::vector<float> first{0.0f, 0.5f, -0.5f, 1.0f};
    const std::vector<float> second{-1.0f, 2.0f, -3.0f};  // beyond full scale: limited
    wav.Write(first);
    Wav once = Read(file);
    EXPECT_EQ(once.dataSize, 8u);
    wav.Write(second);
    // Read while the writer is still open, as after a killed run.
    const Wav w = Read(file);
    EXPECT_EQ(w.format, 1);
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.bits, 16);
    EXPECT_EQ(w.rate, static_cast<std::uint32_t>(SampleRate));
    EXPECT_EQ(w.dataSize, 14u);
    EXPECT_EQ(w.riffSize, 36u + 14u);
    // Values are limited to -1..1 and then scaled by 32767: 0.5 gives 16383.5, rounded to 16384,
    // and -3 gives -32767, not -32768.
    EXPECT_EQ(w.samples, (std::vector<std::int16_t>{0, 16384, -16384, 32767, -32767, 32767, -32767}));
    EXPECT_EQ(wav.SampleCount(), 7u);
}

TEST(WavFileOutputTest, AWriteThatFailsLikeOnAFullDiskThrowsNamingTheFile) {
    barrage::testing::TempFolder folder("wav");
    const auto file = folder.Path() / "out.wav";
    WavFileOutput wav(file);
    const std::vector<float> second(SampleRate, 0.25f);
    // Set after the constructor has written its header, so that only the Write below runs into the
    // limit.
    barrage::testing::FileSizeCap cap(1000);
    ASSERT_TRUE(cap.Capped());
    try {
        wav.Write(second);
        FAIL() << "no error";
    } catch (const EngineError& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
}

TEST(WavFileOutputTest, AFileThatCannotBeWrittenIsRefusedWithItsName) {
    barrage::testing::TempFolder folder("wav");
    // The parent folder is never created, so the constructor itself has to throw.
    const auto file = folder.Path() / "no such folder" / "out.wav";
    try {
        WavFileOutput wav(file);
        FAIL() << "no error";
    } catch (const EngineError& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace engine::audio
