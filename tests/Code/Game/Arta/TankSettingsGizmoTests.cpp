/*
 * Checks what a tank's settings component draws as gizmos: one sphere when its selection hook is
 * called directly, and nothing while the scene runs its normal frame steps.
 */
#include <gtest/gtest.h>

#include "Code/Game/Arta/TankSettings.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/gizmos/Gizmos.hpp"

namespace {

using Code::Game::Arta::TankSettings;
using engine::gizmos::Gizmos;
using engine::gizmos::GizmoShapeKind;

class TankSettingsGizmoTest : public ::testing::Test {
protected:
    engine::SceneManager manager;
    engine::Scene& scene = manager.CreateScene("Level");
    engine::SceneObject& tanks = scene.CreateObject("Tanks");
    engine::SceneObject& tank = scene.CreateObject("Tank", &tanks.GetTransform());
    TankSettings& settings = tank.AddComponent<TankSettings>();

    void SetUp() override {
        // Recorded shapes are static state shared between tests, so they are cleared before and
        // after each one.
        Gizmos::Reset();
        // The parent offset (10, 0, 0) plus the local (1, 2, -3) gives the expected centre (11, 2,
        // -3); a sphere drawn at the local position would fail.
        tanks.GetTransform().SetLocalPosition({10, 0, 0});
        tank.GetTransform().SetLocalPosition({1, 2, -3});
    }
    void TearDown() override { Gizmos::Reset(); }
};

TEST_F(TankSettingsGizmoTest, SelectingTheTankDrawsAYellowSolidSphereOfRadiusThreeAtItsWorldPosition) {
    settings.OnDrawGizmosSelected();
    ASSERT_EQ(Gizmos::Recorded().size(), 1u);
    const auto& sphere = Gizmos::Recorded()[0];
    EXPECT_EQ(sphere.kind, GizmoShapeKind::Sphere);
    EXPECT_FLOAT_EQ(sphere.radius, 3.0f);
    EXPECT_EQ(sphere.center, glm::vec3(11, 2, -3));
    EXPECT_EQ(sphere.matrix, glm::mat4(1.0f));
    // 255, 235, 4 in 8-bit channels.
    EXPECT_EQ(glm::ivec4(glm::round(sphere.colour * 255.0f)), glm::ivec4(255, 235, 4, 255));
}

TEST_F(TankSettingsGizmoTest, PlayingTheSceneDrawsNothing) {
    // Three full frames, so start, update and late update each get a chance to draw.
    for (int frame = 0; frame < 3; ++frame) {
        manager.RunFixedUpdate();
        manager.RunStartAndUpdate();
        manager.RunLateUpdate();
        manager.EndOfFrame();
    }
    EXPECT_TRUE(Gizmos::Recorded().empty());
}

}  // namespace
