// A scene with fixed frame time for particle systems, and a fresh seed count for every test.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/particles/ParticleSystem.hpp"

namespace engine::particles {

class ParticleFixture : public ::testing::Test {
protected:
    static constexpr float FrameTime = 0.25f;  // exact in binary, so ages and cycle times add up exactly

    ParticleFixture() {
        Time::Reset();
        ParticleSystem::ResetSeedCounter();
    }
    ~ParticleFixture() override { Time::Reset(); }

    /// A system that emits only what a test asks for: no rate, no shape spread, long-lived particles.
    ParticleSystem& MakeSystem(const char* name = "Effect", Transform* parent = nullptr) {
        auto& system = scene.CreateObject(name, parent).AddComponent<ParticleSystem>();
        system.emission.rateOverTime = 0.0f;
        system.shape.enabled = false;
        system.main.startLifetime = 100.0f;
        return system;
    }

    void Frames(int count, float dt = FrameTime) {
        for (int i = 0; i < count; ++i) {
            Time::BeginFrame(dt);
            manager.RunStartAndUpdate();
        }
    }

    SceneManager manager;
    Scene& scene = manager.CreateScene("Test");
};

}  // namespace engine::particles
