// Sphere queries of radius 1 among 10,000 box colliders spread over a field: the world's broadphase
// query against a scan of every collider with the same exact test, timed in the same run. Reports the
// time per query of each and the speed-up of the broadphase over the scan. Also the cost of a step in a
// level of 10,000 trigger tanks standing on the ground, as game code moves them, and of the first query
// after a step among such tanks when nobody hears their contacts.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace {

using engine::physics::BoxCollider;
using engine::physics::Collider;
using engine::physics::PhysicsWorld;

constexpr int ColliderCount = 10000;
constexpr int QueryCount = 10000;
constexpr float FieldHalfWidth = 150.0f;
constexpr float QueryRadius = 1.0f;

// A level of tanks: boxes of random size and heading on a 300 x 300 field, and the query centres.
struct Field {
    Field() {
        manager.RegisterService(&world);
        engine::Scene& scene = manager.CreateScene("Field");
        engine::Random::Seed(1234);
        for (int i = 0; i < ColliderCount; ++i) {
            engine::SceneObject& tank = scene.CreateObject("Tank" + std::to_string(i));
            tank.GetTransform().SetPositionAndRotation(
                RandomPoint(), engine::EulerToQuat({0, engine::Random::Range(0.0f, 360.0f), 0}));
            auto& box = tank.AddComponent<BoxCollider>();
            box.SetSize({engine::Random::Range(0.5f, 2.0f), engine::Random::Range(0.5f, 2.0f),
                         engine::Random::Range(0.5f, 2.0f)});
            colliders.push_back(&box);
        }
        for (int i = 0; i < QueryCount; ++i) queries.push_back(RandomPoint());
        world.SyncTransforms();
    }

    static glm::vec3 RandomPoint() {
        return {engine::Random::Range(-FieldHalfWidth, FieldHalfWidth), engine::Random::Range(-0.5f, 0.5f),
                engine::Random::Range(-FieldHalfWidth, FieldHalfWidth)};
    }

    // The world outlives the manager, so colliders leave it before it goes.
    PhysicsWorld world;
    engine::SceneManager manager;
    std::vector<Collider*> colliders;
    std::vector<glm::vec3> queries;
};

Field& SharedField() {
    static Field field;
    return field;
}

std::size_t RunBroadphase(Field& field) {
    std::size_t hits = 0;
    for (const glm::vec3& centre : field.queries) hits += field.world.OverlapSphere(centre, QueryRadius).size();
    return hits;
}

std::size_t RunScan(Field& field) {
    std::size_t hits = 0;
    for (const glm::vec3& centre : field.queries)
        for (const Collider* collider : field.colliders) hits += collider->OverlapsSphere(centre, QueryRadius) ? 1 : 0;
    return hits;
}

double SecondsOf(const auto& work, std::size_t& hits) {
    const auto start = std::chrono::steady_clock::now();
    hits = work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration times all queries both ways; the benchmark's own time is the broadphase's.
void BM_OverlapSphereVersusScan(benchmark::State& state) {
    Field& field = SharedField();
    double broadphaseSeconds = 0.0, scanSeconds = 0.0;
    std::size_t broadphaseHits = 0, scanHits = 0;
    for (auto _ : state) {
        const double broadphase = SecondsOf([&] { return RunBroadphase(field); }, broadphaseHits);
        scanSeconds += SecondsOf([&] { return RunScan(field); }, scanHits);
        broadphaseSeconds += broadphase;
        state.SetIterationTime(broadphase);
        if (broadphaseHits != scanHits) {
            state.SkipWithError("the broadphase and the scan disagree");
            return;
        }
    }
    const double queries = static_cast<double>(state.iterations()) * QueryCount;
    state.counters["broadphase_us_per_query"] = broadphaseSeconds / queries * 1e6;
    state.counters["scan_us_per_query"] = scanSeconds / queries * 1e6;
    state.counters["speedup"] = scanSeconds / broadphaseSeconds;
    state.counters["hits_per_query"] = static_cast<double>(broadphaseHits) / QueryCount;
}
BENCHMARK(BM_OverlapSphereVersusScan)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The per-frame cost alone, with Google Benchmark's repetitions: every query of the batch once.
void BM_OverlapSphereBatch(benchmark::State& state) {
    Field& field = SharedField();
    for (auto _ : state) benchmark::DoNotOptimize(RunBroadphase(field));
    state.counters["time_per_query"] =
        benchmark::Counter(QueryCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_OverlapSphereBatch)->Unit(benchmark::kMillisecond);

// Counts the overlaps the ground is told about.
class StayCounter final : public engine::Component {
public:
    void OnTriggerStay(engine::physics::Collider&) override { ++stays; }
    long stays = 0;
};

// A level's tanks as the game builds them: static trigger boxes on a grid of 3 x 3.5 cells, so that
// every tank sinks into the ground (when there is one) and none touches another.
struct TriggerTankLevel {
    TriggerTankLevel() {
        manager.RegisterService(&world);
        engine::SceneManager::BuildScope scope(manager);
        for (int i = 0; i < ColliderCount; ++i) {
            engine::SceneObject& tank = scene.CreateObject("Tank" + std::to_string(i));
            tank.GetTransform().SetPosition({-FieldHalfWidth + 3.0f * static_cast<float>(i % 100), 0.9f,
                                             -FieldHalfWidth + 3.5f * static_cast<float>(i / 100)});
            auto& box = tank.AddComponent<BoxCollider>();
            box.SetSize({2.4f, 1.6f, 3.4f});
            box.SetIsTrigger(true);
            tanks.push_back(&tank.GetTransform());
        }
    }

    /// Every tank a little forward, then back at the next call, as game code drives them.
    void MoveTanks() {
        for (engine::Transform* tank : tanks) tank->Translate({0, 0, direction}, engine::Space::World);
        direction = -direction;
    }

    PhysicsWorld world;
    engine::SceneManager manager;
    engine::Scene& scene = manager.CreateScene("Level");
    std::vector<engine::Transform*> tanks;
    float direction = -0.01f;
};

// The tanks moved a little by game code before every step, with the ground listening, so that every
// one reports OnTriggerStay with the ground.
void BM_StepWithMovingTriggerTanks(benchmark::State& state) {
    TriggerTankLevel level;
    engine::SceneObject& ground = level.scene.CreateObject("Ground");
    ground.GetTransform().SetLocalPose({0, 0, 25}, glm::quat(1, 0, 0, 0), {320, 1, 370});
    ground.AddComponent<BoxCollider>();
    auto& counter = ground.AddComponent<StayCounter>();
    level.world.Step(0.02f);
    counter.stays = 0;
    for (auto _ : state) {
        level.MoveTanks();
        level.world.Step(0.02f);
    }
    state.counters["ground_stays_per_step"] =
        static_cast<double>(counter.stays) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StepWithMovingTriggerTanks)->Unit(benchmark::kMillisecond);

// The first shell's query after a step, as in a battle: the tanks moved and nobody hears contacts, so
// the step left their triggers waiting and the query tests each where its transform is. Only the
// query is timed.
void BM_QueryAfterAStepAmongWaitingTriggerTanks(benchmark::State& state) {
    TriggerTankLevel level;
    level.world.Step(0.02f);
    std::size_t hits = 0;
    for (auto _ : state) {
        state.PauseTiming();
        level.MoveTanks();
        level.world.Step(0.02f);
        state.ResumeTiming();
        hits += level.world.OverlapSphere(level.tanks[5050]->Position(), 0.1f).size();
    }
    if (static_cast<benchmark::IterationCount>(hits) != state.iterations())
        state.SkipWithError("the query missed the tank it was aimed at");
}
BENCHMARK(BM_QueryAfterAStepAmongWaitingTriggerTanks)->Unit(benchmark::kMicrosecond);

}  // namespace
