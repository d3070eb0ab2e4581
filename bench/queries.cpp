// Overlap queries in a level: the defeat check's question (a ball of radius 1 at each tank) asked
// 10,000 times among the 10,000 tank colliders of a generated level (with its field, line, artillery
// and aim ring), through the physics world's broadphase and by a scan of the same colliders with the
// same exact test, both in each iteration. Counters: microseconds per query each way and the speed-up
// (target at least 20x). bench/physics.cpp asks the same of random boxes outside any level.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/support/BenchGame.hpp"
#include "bench/support/GeneratedLevel.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace {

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
            if (collider->GetObject().Name().starts_with("Tank")) centres.push_back(collider->GetTransform().Position());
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

}  // namespace
