// Memory per tank: the heap bytes a tank adds to a level while it is played, from the difference
// between generated levels of 100 and 1,100 tanks, split into the scene objects and components (with
// whatever the loader still holds of the file once the level is built), the physics world's Bullet
// objects, and what the first seconds of battle add (the ECS world and its systems' data). The parsed
// scene file is also measured while the loader holds it before the build; it is not part of the total. Heap bytes are
// the allocator's bytes in use (bench/support/HeapInUse.hpp); Bullet's are counted apart through its allocator hook.
// The peak resident size of a headless run is measured by scripts/bench (VmHWM of the barrage process), not here.
#include <LinearMath/btAlignedAllocator.h>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>
#include <string>

#include "bench/support/BattleInput.hpp"
#include "bench/support/BenchGame.hpp"
#include "bench/support/GeneratedLevel.hpp"
#include "bench/support/HeapInUse.hpp"
#include "engine/assets/SceneLoader.hpp"

namespace {

using barrage::bench::BattleInput;
using barrage::bench::BenchGame;
using barrage::bench::GeneratedAssets;
using barrage::bench::HeapBytesInUse;

constexpr int SmallLevel = 100;
constexpr int LargeLevel = 1'100;
constexpr int BattleFrames = 3 * 60 + 2;

// Bullet's live bytes, through its allocator hook (set before any Bullet object exists).
long long bulletBytes = 0;

void* BulletAlloc(size_t size, int alignment) {
    void* memory = nullptr;
    if (posix_memalign(&memory, static_cast<size_t>(alignment) < sizeof(void*) ? sizeof(void*) : alignment, size) != 0)
        return nullptr;
    bulletBytes += static_cast<long long>(malloc_usable_size(memory));
    return memory;
}

void BulletFree(void* memory) {
    if (!memory) return;
    bulletBytes -= static_cast<long long>(malloc_usable_size(memory));
    std::free(memory);
}

const bool bulletHooked = [] {
    btAlignedAllocSetCustomAligned(BulletAlloc, BulletFree);
    return true;
}();

struct Footprint {
    long long document = 0;
    long long sceneObjects = 0;
    long long physics = 0;
    long long battle = 0;
};

Footprint Measure(int tanks) {
    const GeneratedAssets assets(tanks);
    BenchGame game(assets.Folder());
    Footprint footprint;
    const long long start = HeapBytesInUse();
    const long long bulletStart = bulletBytes;
    game.Engine().Loader().LoadSceneFile(GeneratedAssets::SceneKey);
    const long long parsed = HeapBytesInUse();
    game.OpenScene(GeneratedAssets::SceneKey);
    const long long built = HeapBytesInUse();
    const long long bulletBuilt = bulletBytes;
    BattleInput input;
    for (int i = 0; i < BattleFrames; ++i) game.RunFrame(input.Next());
    const long long fought = HeapBytesInUse();

    footprint.document = parsed - start;
    footprint.sceneObjects = (built - start) - (bulletBuilt - bulletStart);
    footprint.physics = bulletBytes - bulletStart;
    footprint.battle = (fought - built) - (bulletBytes - bulletBuilt);
    return footprint;
}

void BM_BytesPerTank(benchmark::State& state) {
    if (!bulletHooked) return;
    Footprint small, large;
    for (auto _ : state) {
        small = Measure(SmallLevel);
        large = Measure(LargeLevel);
    }
    const auto perTank = [](long long smallBytes, long long largeBytes) {
        return static_cast<double>(largeBytes - smallBytes) / (LargeLevel - SmallLevel);
    };
    const double document = perTank(small.document, large.document);
    const double objects = perTank(small.sceneObjects, large.sceneObjects);
    const double physics = perTank(small.physics, large.physics);
    const double battle = perTank(small.battle, large.battle);
    state.counters["document_B"] = document;
    state.counters["scene_objects_B"] = objects;
    state.counters["physics_B"] = physics;
    state.counters["world_and_battle_B"] = battle;
    state.counters["total_B"] = objects + physics + battle;
}
BENCHMARK(BM_BytesPerTank)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
