// Overlap queries in a level: the defeat check's question (a ball of radius 1 at each tank) asked
// 10,000 times among the 10,000 tank colliders of a generated level (with its field, line, artillery
// and aim ring), through the physics world's broadphase and by a scan of the same colliders with the
// same exact test, both in each iteration. Counters: microseconds per query each way and the speed-up
// (target at least 20x). bench/physics.cpp asks the same of random boxes outside any level.
//
// The defeat check inside a running battle: after each whole frame (tanks driven, so their colliders'
// poses are stale in Bullet), the check's question at every tank, asked as the game asks it (the
// line's layer only) and, in the frame after, as an all-layer query filtered by layer, which first
// pushes every moved tank's pose into Bullet. Counters: microseconds per frame each way.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "Code/Game/UtilityEnums/Layers.hpp"
#include "bench/support/BattleInput.hpp"
#include "bench/support/BenchGame.hpp"
#include "bench/support/GeneratedLevel.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace {

using barrage::bench::BattleInput;
using barrage::bench::BenchGame;
using barrage::bench::GeneratedAssets;
using engine::physics::Collider;

constexpr int Tanks = 10'000;
constexpr float Radius = 1.0f;

struct LevelQueries {
    LevelQueries() : assets(Tanks), game(assets.Folder()) {
        game.OpenScene(GeneratedAssets::SceneKey);
        // The colliders taking part: enabled, on active objects (the wrecks' boxes are not).
        colliders = game.Engine().Scenes().FindAll<Collider>(false);
        for (Collider* collider : colliders)
            if (collider->GetObject().Name().starts_with("Tank"))
                centres.push_back(collider->GetTransform().Position());
    }

    std::size_t Broadphase() {
        std::size_t hits = 0;
        auto& physics = game.Engine().Physics();
        for (const glm::vec3& centre : centres) hits += physics.OverlapSphere(centre, Radius).size();
        return hits;
    }

    std::size_t Scan() const {
        std::size_t hits = 0;
        for (const glm::vec3& centre : centres)
            for (const Collider* collider : colliders) hits += collider->OverlapsSphere(centre, Radius) ? 1 : 0;
        return hits;
    }

    GeneratedAssets assets;
    BenchGame game;
    std::vector<Collider*> colliders;
    std::vector<glm::vec3> centres;
};

template <class Work>
double Seconds(Work work, std::size_t& hits) {
    const auto start = std::chrono::steady_clock::now();
    hits = work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration runs every query both ways; the benchmark's own time is the broadphase's.
void BM_LevelQueriesVersusScan(benchmark::State& state) {
    LevelQueries level;
    if (level.centres.size() != static_cast<std::size_t>(Tanks)) {
        state.SkipWithError("the generated level does not hold the tanks asked for");
        return;
    }
    double broadphaseSeconds = 0.0, scanSeconds = 0.0;
    std::size_t broadphaseHits = 0, scanHits = 0;
    for (auto _ : state) {
        const double broadphase = Seconds([&] { return level.Broadphase(); }, broadphaseHits);
        scanSeconds += Seconds([&] { return level.Scan(); }, scanHits);
        broadphaseSeconds += broadphase;
        state.SetIterationTime(broadphase);
        if (broadphaseHits != scanHits) {
            state.SkipWithError("the broadphase and the scan disagree");
            return;
        }
    }
    const double queries = static_cast<double>(state.iterations()) * static_cast<double>(level.centres.size());
    state.counters["colliders"] = static_cast<double>(level.colliders.size());
    state.counters["broadphase_us_per_query"] = broadphaseSeconds / queries * 1e6;
    state.counters["scan_us_per_query"] = scanSeconds / queries * 1e6;
    state.counters["speedup"] = scanSeconds / broadphaseSeconds;
    state.counters["hits_per_query"] = static_cast<double>(broadphaseHits) / static_cast<double>(level.centres.size());
}
BENCHMARK(BM_LevelQueriesVersusScan)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// Three seconds of battle before timing, as in bench/frame.cpp.
constexpr int WarmUpFrames = 3 * 60 + 2;
constexpr std::uint32_t LineLayer = 1u << Code::Game::UtilityEnums::Layers::GameOverLine;

void BM_DefeatCheckInRunningFrame(benchmark::State& state) {
    const int tanks = static_cast<int>(state.range(0));
    GeneratedAssets assets(tanks);
    BenchGame game(assets.Folder());
    game.OpenScene(GeneratedAssets::SceneKey);
    std::vector<const engine::Transform*> tankTransforms;
    for (Collider* collider : game.Engine().Scenes().FindAll<Collider>(false))
        if (collider->GetObject().Name().starts_with("Tank")) tankTransforms.push_back(&collider->GetTransform());
    if (tankTransforms.size() != static_cast<std::size_t>(tanks)) {
        state.SkipWithError("the generated level does not hold the tanks asked for");
        return;
    }
    BattleInput input;
    for (int i = 0; i < WarmUpFrames; ++i) game.RunFrame(input.Next());

    auto& physics = game.Engine().Physics();
    double lineSeconds = 0.0, allLayerSeconds = 0.0;
    std::size_t lineHits = 0, allLayerHits = 0;
    for (auto _ : state) {
        game.RunFrame(input.Next());
        const double line = Seconds(
            [&] {
                std::size_t hits = 0;
                for (const engine::Transform* tank : tankTransforms)
                    hits += physics.OverlapSphere(tank->Position(), Radius, LineLayer).size();
                return hits;
            },
            lineHits);
        game.RunFrame(input.Next());
        allLayerSeconds += Seconds(
            [&] {
                std::size_t hits = 0;
                for (const engine::Transform* tank : tankTransforms)
                    for (const Collider* collider : physics.OverlapSphere(tank->Position(), Radius))
                        hits += (LineLayer & (1u << collider->Layer())) ? 1 : 0;
                return hits;
            },
            allLayerHits);
        lineSeconds += line;
        state.SetIterationTime(line);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["tanks"] = tanks;
    state.counters["line_layer_us_per_frame"] = lineSeconds / frames * 1e6;
    state.counters["all_layers_us_per_frame"] = allLayerSeconds / frames * 1e6;
    // No tank reaches the line in a generated level's first seconds: both ways must find nothing.
    if (lineHits != 0 || allLayerHits != 0) state.SkipWithError("a tank reached the line");
}
BENCHMARK(BM_DefeatCheckInRunningFrame)
    ->ArgName("tanks")
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Iterations(60)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
