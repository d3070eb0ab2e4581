// A scene to tween in and a clean runner around every test.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtx/string_cast.hpp>

#include "engine/core/SceneManager.hpp"
#include "engine/tween/TweenRunner.hpp"

namespace engine::tween {

class TweenFixture : public ::testing::Test {
protected:
    TweenFixture() { TweenRunner::Reset(); }
    ~TweenFixture() override { TweenRunner::Reset(); }

    Transform& Make(const char* name, Transform* parent = nullptr) {
        return scene.CreateObject(name, parent).GetTransform();
    }

    /// Ticks the runner `frames` times by `dt` seconds.
    static void Run(int frames, float dt) {
        for (int i = 0; i < frames; ++i) TweenRunner::Tick(dt);
    }

    SceneManager manager;
    Scene& scene = manager.CreateScene("Test");
};

inline void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << glm::to_string(actual);
    EXPECT_NEAR(actual.y, expected.y, tolerance) << glm::to_string(actual);
    EXPECT_NEAR(actual.z, expected.z, tolerance) << glm::to_string(actual);
}

/// Angle in degrees between two rotations.
inline float AngleBetween(const glm::quat& a, const glm::quat& b) {
    const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return glm::degrees(2.0f * std::acos(d));
}

}  // namespace engine::tween
