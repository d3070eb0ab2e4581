// ECS speed: a filter walk against the same work on a plain vector of structs (the ratio counter is
// the figure that matters, target at most 1.25 for ChangeOneField at a million entities, where both
// loops are bound by memory bandwidth; at 1k to 100k entities, the sizes of levels, it shows what the
// walk itself costs), and add/delete churn of a request component.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <vector>

#include "engine/ecs/World.hpp"

namespace {

using engine::ecs::Filter;
using engine::ecs::Pool;
using engine::ecs::World;

constexpr int WalkEntities = 1'000'000;
constexpr int ChurnEntities = 100'000;

struct Position {
    float x, y, z;
};
struct Velocity {
    float x, y, z;
};
struct Request {
    int target;
};
struct PositionAndVelocity {
    Position position;
    Velocity velocity;
};

// Built once per size: a million entities take a while to create and every walk benchmark of a size
// reads the same.
struct WalkWorld {
    explicit WalkWorld(int entities) {
        for (int i = 0; i < entities; ++i) {
            const int entity = world.NewEntity();
            const float value = static_cast<float>(i % 17);
            positions.Add(entity) = {value, 0.0f, 0.0f};
            velocities.Add(entity) = {0.5f, value, 0.0f};
            plain.push_back({{value, 0.0f, 0.0f}, {0.5f, value, 0.0f}});
        }
    }

    World world;
    Pool<Position>& positions = world.GetPool<Position>();
    Pool<Velocity>& velocities = world.GetPool<Velocity>();
    Filter& filter = world.GetFilter<Position, Velocity>();
    std::vector<PositionAndVelocity> plain;
};

WalkWorld& SharedWalkWorld(int entities = WalkEntities) {
    static std::map<int, std::unique_ptr<WalkWorld>> worlds;
    auto& world = worlds[entities];
    if (!world) world = std::make_unique<WalkWorld>(entities);
    return *world;
}

// Each kind of work is written once over the filter and once over the plain vector.
// ChangeOneField is the measured target: one field of one component changes. ReadOtherComponent
// also reads the second component, which costs the filter a second index look-up per entity.
struct ChangeOneField {
    [[gnu::noinline]] static void OverFilter(WalkWorld& w) {
        for (int entity : w.filter) w.positions.Get(entity).x += 0.25f;
        benchmark::ClobberMemory();
    }
    [[gnu::noinline]] static void OverVector(WalkWorld& w) {
        for (PositionAndVelocity& item : w.plain) item.position.x += 0.25f;
        benchmark::ClobberMemory();
    }
};

struct ReadOtherComponent {
    [[gnu::noinline]] static void OverFilter(WalkWorld& w) {
        for (int entity : w.filter) w.positions.Get(entity).x += w.velocities.Get(entity).x;
        benchmark::ClobberMemory();
    }
    [[gnu::noinline]] static void OverVector(WalkWorld& w) {
        for (PositionAndVelocity& item : w.plain) item.position.x += item.velocity.x;
        benchmark::ClobberMemory();
    }
};

template <class Work>
void BM_FilterWalk(benchmark::State& state) {
    WalkWorld& w = SharedWalkWorld();
    for (auto _ : state) Work::OverFilter(w);
    benchmark::DoNotOptimize(w.positions.Get(WalkEntities - 1).x);
    state.SetItemsProcessed(state.iterations() * WalkEntities);
}

template <class Work>
void BM_VectorWalk(benchmark::State& state) {
    WalkWorld& w = SharedWalkWorld();
    for (auto _ : state) Work::OverVector(w);
    benchmark::DoNotOptimize(w.plain.back().position.x);
    state.SetItemsProcessed(state.iterations() * WalkEntities);
}

// Both walks in every iteration, timed separately, so drift of the machine hits them alike.
// The counter "ratio" is filter time over vector time.
template <class Work>
void BM_FilterToVectorRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    WalkWorld& w = SharedWalkWorld(static_cast<int>(state.range(0)));
    Clock::duration filterTime{};
    Clock::duration vectorTime{};
    for (auto _ : state) {
        const auto start = Clock::now();
        Work::OverFilter(w);
        const auto middle = Clock::now();
        Work::OverVector(w);
        filterTime += middle - start;
        vectorTime += Clock::now() - middle;
    }
    benchmark::DoNotOptimize(w.positions.Get(0).x);
    benchmark::DoNotOptimize(w.plain.front().position.x);
    const double iterations = static_cast<double>(state.iterations());
    state.counters["filter_ms"] = std::chrono::duration<double, std::milli>(filterTime).count() / iterations;
    state.counters["vector_ms"] = std::chrono::duration<double, std::milli>(vectorTime).count() / iterations;
    state.counters["ratio"] = static_cast<double>(filterTime.count()) / static_cast<double>(vectorTime.count());
}

BENCHMARK_TEMPLATE(BM_FilterWalk, ChangeOneField)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_VectorWalk, ChangeOneField)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_FilterToVectorRatio, ChangeOneField)
    ->ArgName("entities")
    ->RangeMultiplier(10)
    ->Range(1'000, WalkEntities)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_FilterWalk, ReadOtherComponent)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_VectorWalk, ReadOtherComponent)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_FilterToVectorRatio, ReadOtherComponent)
    ->ArgName("entities")
    ->RangeMultiplier(10)
    ->Range(1'000, WalkEntities)
    ->Unit(benchmark::kMillisecond);

struct ChurnWorld {
    ChurnWorld() {
        for (int i = 0; i < ChurnEntities; ++i) positions.Add(world.NewEntity());
    }

    World world;
    Pool<Position>& positions = world.GetPool<Position>();
    Pool<Request>& requests = world.GetPool<Request>();
    // A system's filter over the request, so every add and delete also updates a filter.
    Filter& requested = world.GetFilter<Position, Request>();
};

// Raise a request on every entity, then remove them all.
void BM_RequestChurn(benchmark::State& state) {
    ChurnWorld w;
    for (auto _ : state) {
        for (int entity = 0; entity < ChurnEntities; ++entity) w.requests.Add(entity).target = entity;
        for (int entity = 0; entity < ChurnEntities; ++entity) w.requests.Del(entity);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * ChurnEntities * 2);
}
BENCHMARK(BM_RequestChurn)->Unit(benchmark::kMillisecond);

// The game's pattern: raise requests, then a system walks the request filter and removes each one.
void BM_RequestChurnInWalk(benchmark::State& state) {
    ChurnWorld w;
    for (auto _ : state) {
        for (int entity = 0; entity < ChurnEntities; ++entity) w.requests.Add(entity).target = entity;
        for (int entity : w.requested) {
            benchmark::DoNotOptimize(w.requests.Get(entity).target);
            w.requests.Del(entity);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * ChurnEntities * 2);
}
BENCHMARK(BM_RequestChurnInWalk)->Unit(benchmark::kMillisecond);

}  // namespace
