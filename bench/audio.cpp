// The sound's share of a frame: mixing one 60 Hz frame with 1 to 24 voices into an output, and the
// synthesis of the game's sounds when the first level starts.
#include <benchmark/benchmark.h>

#include <span>

#include "Code/Game/Feedback/GameSounds.hpp"
#include "engine/audio/Mixer.hpp"

namespace {

using Code::Game::Feedback::GameSounds;

// Keeps the samples alive so the mixing is not optimised away.
class Sink final : public engine::audio::AudioOutput {
public:
    void Write(std::span<const float> samples) override { benchmark::DoNotOptimize(samples.data()); }
};

void BM_MixOneFrame(benchmark::State& state) {
    engine::audio::Mixer mixer;
    GameSounds::EnsureRegistered(mixer);
    Sink sink;
    mixer.AddOutput(sink);
    for (int i = 0; i < state.range(0); ++i) mixer.Play(GameSounds::TankEngine, 0.05f, true);
    for (auto _ : state) mixer.Advance(1.0f / 60.0f);
    state.counters["voices"] = static_cast<double>(mixer.PlayingVoices());
}
BENCHMARK(BM_MixOneFrame)->Arg(1)->Arg(8)->Arg(24)->Unit(benchmark::kMicrosecond);

void BM_SynthesiseTheGameSounds(benchmark::State& state) {
    for (auto _ : state) {
        engine::audio::Mixer mixer;
        GameSounds::EnsureRegistered(mixer);
        benchmark::DoNotOptimize(mixer.Has(GameSounds::Shot));
    }
}
BENCHMARK(BM_SynthesiseTheGameSounds)->Unit(benchmark::kMillisecond);

}  // namespace
