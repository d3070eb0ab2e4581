// The barrel's recoil: a kick throws it back along its own -z and brings it home, plays its flash,
// and a shell appearing kicks every gun that is active.
#include <gtest/gtest.h>

#include "engine/animation/Recoil.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/particles/ParticleSystem.hpp"

namespace engine::animation {
namespace {

class RecoilTest : public ::testing::Test {
protected:
    static constexpr float FrameTime = 0.05f;

    RecoilTest() { Time::Reset(); }
    ~RecoilTest() override { Time::Reset(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Time::BeginFrame(FrameTime);
            manager.RunStartAndUpdate();
        }
    }

    SceneManager manager;
    Scene& scene = manager.CreateScene("Test");
};

TEST_F(RecoilTest, AKickThrowsTheBarrelBackAlongItsAxisAndItComesHomeByTheEnd) {
    SceneObject& barrel = scene.CreateObject("Barrel");
    barrel.GetTransform().SetLocalPosition({1, 2, 3});
    barrel.GetTransform().SetLocalEulerAngles({0, 90, 0});  // its axis is world +x
    auto& recoil = barrel.AddComponent<Recoil>();
    Frames(1);
    recoil.Kick();
    Frames(1);  // the default kick takes 0.05 s: fully back
    const glm::vec3 back = barrel.GetTransform().LocalPosition();
    EXPECT_NEAR(back.x, 1.0f - 0.6f, 1e-4f);
    EXPECT_NEAR(back.z, 3.0f, 1e-4f);
    Frames(4);
    EXPECT_GT(recoil.Offset(), 0.0f);
    EXPECT_LT(recoil.Offset(), 0.6f) << "on its way home";
    Frames(6);
    EXPECT_EQ(recoil.Offset(), 0.0f);
    EXPECT_EQ(barrel.GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
}

TEST_F(RecoilTest, AShellAppearingKicksTheActiveGunAndRestartsItsFlash) {
    SceneObject& barrel = scene.CreateObject("Barrel");
    auto& recoil = barrel.AddComponent<Recoil>();
    auto& flash = scene.CreateObject("Flash", &barrel.GetTransform()).AddComponent<particles::ParticleSystem>();
    flash.main.looping = false;
    flash.main.duration = 0.1f;
    SceneObject& spare = scene.CreateObject("SpareBarrel");
    auto& spareRecoil = spare.AddComponent<Recoil>();
    spare.SetActive(false);
    Frames(1);
    EXPECT_FALSE(flash.IsPlaying());

    scene.CreateObject("Shell").AddComponent<KickRecoilOnStart>();
    Frames(1);
    EXPECT_GT(recoil.Offset(), 0.0f);
    EXPECT_TRUE(flash.IsPlaying());
    EXPECT_EQ(spareRecoil.Offset(), 0.0f) << "an inactive gun fired nothing";
}

}  // namespace
}  // namespace engine::animation
