// Level load: a level read and parsed by the loader, built (and so checked) and woken, and set up by its first
// frame (services, the ECS world and its systems), from a fresh engine each time, so no parsed file is
// cached. The engine's own making and teardown are not timed. Targets: at most 5 ms for a shipped level,
// at most 200 ms for a generated level of 10,000 tanks placed from a template. The same level with every
// tank's tree written out is timed beside it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Code/Game/Level/LevelEntryPoint.hpp"
#include "bench/support/BenchGame.hpp"
#include "bench/support/GeneratedLevel.hpp"

namespace {

using barrage::bench::BenchGame;
using barrage::bench::GeneratedAssets;
using barrage::bench::TankForm;

void TimeLoads(benchmark::State& state, const std::filesystem::path& assets, const std::string& key) {
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<BenchGame>(assets);
        state.ResumeTiming();
        game->OpenScene(key);
        game->RunFrame({});
        state.PauseTiming();
        const auto* level = game->Level();
        const bool ready = level && level->World();
        game.reset();
        state.ResumeTiming();
        if (!ready) {
            state.SkipWithError((key + " did not set up").c_str());
            return;
        }
    }
}

void BM_LoadShippedLevel(benchmark::State& state) {
    const std::string key = "Scenes/Level0" + std::to_string(state.range(0));
    TimeLoads(state, barrage::bench::ShippedAssets(), key);
}
BENCHMARK(BM_LoadShippedLevel)->ArgName("level")->DenseRange(1, 6)->Unit(benchmark::kMillisecond);

void TimeGeneratedLoads(benchmark::State& state, TankForm form) {
    const GeneratedAssets assets(static_cast<int>(state.range(0)), form);
    state.counters["file_MB"] = static_cast<double>(assets.SceneFileBytes()) / 1e6;
    TimeLoads(state, assets.Folder(), GeneratedAssets::SceneKey);
}

void BM_LoadGeneratedLevel(benchmark::State& state) {
    TimeGeneratedLoads(state, TankForm::Placed);
}
BENCHMARK(BM_LoadGeneratedLevel)->ArgName("tanks")->Arg(10'000)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_LoadGeneratedLevelWrittenOut(benchmark::State& state) {
    TimeGeneratedLoads(state, TankForm::WrittenOut);
}
BENCHMARK(BM_LoadGeneratedLevelWrittenOut)->ArgName("tanks")->Arg(10'000)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
