// Frame cost against level size: a generated level of N tanks, loaded through the real loader, the
// battle started by a tap and a shell fired every second (BattleInput), then whole frames timed:
// the eleven systems, physics sync, steps and queries, tweens and waits, everything RunFrame does.
// Counters: per_tank (frame time over tanks) and the state of the battle after the timed frames.
// Targets: 1,000 tanks at most 0.5 ms a frame, 10,000 at most 5 ms, and per_tank growing at most
// 1.5x from 100 to 10,000 tanks.
#include <benchmark/benchmark.h>

#include "Code/Game/Level/LevelEntryPoint.hpp"
#include "bench/support/BattleCensus.hpp"
#include "bench/support/BattleInput.hpp"
#include "bench/support/BenchGame.hpp"
#include "bench/support/GeneratedLevel.hpp"

namespace {

using barrage::bench::BattleCensus;
using barrage::bench::BattleInput;
using barrage::bench::BenchGame;
using barrage::bench::GeneratedAssets;

// Three seconds of battle before timing: tanks have started driving and shells are in the air.
constexpr int WarmUpFrames = 3 * 60 + 2;
// Ten seconds of battle timed, ten shells.
constexpr int TimedFrames = 600;

void BM_Frame(benchmark::State& state) {
    const int tanks = static_cast<int>(state.range(0));
    GeneratedAssets assets(tanks);
    BenchGame game(assets.Folder());
    game.OpenScene(GeneratedAssets::SceneKey);
    BattleInput input;
    for (int i = 0; i < WarmUpFrames; ++i) game.RunFrame(input.Next());

    for (auto _ : state) game.RunFrame(input.Next());

    const auto* level = game.Level();
    if (!level) {
        state.SkipWithError("the generated level did not load");
        return;
    }
    const BattleCensus census = BattleCensus::Take(*level, game.Engine().Scenes());
    if (census.tanks != tanks || census.atTheLine > 0 || census.driving == 0 || census.shells == 0) {
        state.SkipWithError("the battle was not the one to time (tanks missing, lost, parked or no shells)");
        return;
    }
    state.counters["tanks"] = tanks;
    state.counters["per_tank"] =
        benchmark::Counter(tanks, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["driving"] = census.driving;
    state.counters["destroyed"] = census.destroyed;
    state.counters["shells"] = census.shells;
    state.counters["tweens"] = census.tweens;
    state.counters["waits"] = census.pendingWaits;
}
BENCHMARK(BM_Frame)
    ->ArgName("tanks")
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(TimedFrames)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
