// Searches of the loaded scenes by component type in a generated level of 10,000 tanks (some 140,000
// objects): the one each shot makes (every Recoil, a single one in the level), the level set-up's
// search of every tank's settings; the look-up of the screen service, on a root behind the tanks, and
// of the first tank's settings. Counter: found, the number of components the search returns.
#include <benchmark/benchmark.h>

#include "Code/Game/Arta/TankSettings.hpp"
#include "Code/VantrelCodeSubmodule/HUD/ScreenService.hpp"
#include "bench/support/BenchGame.hpp"
#include "bench/support/GeneratedLevel.hpp"
#include "engine/animation/Recoil.hpp"

namespace {

using barrage::bench::BenchGame;
using barrage::bench::GeneratedAssets;

constexpr int Tanks = 10'000;

struct Level {
    Level() : assets(Tanks), game(assets.Folder()) {
        game.OpenScene(GeneratedAssets::SceneKey);
        game.RunFrame({});
    }
    GeneratedAssets assets;
    BenchGame game;
};

Level& SharedLevel() {
    static Level level;
    return level;
}

template <class T>
void BM_FindAll(benchmark::State& state) {
    const engine::SceneManager& scenes = SharedLevel().game.Engine().Scenes();
    std::size_t found = 0;
    for (auto _ : state) {
        found = scenes.FindAll<T>(false).size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_FindAll<engine::animation::Recoil>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindAll<Code::Game::Arta::TankSettings>)->Unit(benchmark::kMicrosecond);

template <class T>
void BM_FindFirst(benchmark::State& state) {
    const engine::SceneManager& scenes = SharedLevel().game.Engine().Scenes();
    const T* found = nullptr;
    for (auto _ : state) {
        found = scenes.FindFirst<T>(false);
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = found ? 1.0 : 0.0;
}
BENCHMARK(BM_FindFirst<Code::VantrelCodeSubmodule::HUD::ScreenService>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindFirst<Code::Game::Arta::TankSettings>)->Unit(benchmark::kMicrosecond);

}  // namespace
