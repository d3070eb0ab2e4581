// The shot clocks and the shot: when a release fires, where the shell is aimed, what the shot does to
// the ring, the launch point and the camera, and what it hands to the flight.
#include "Code/Game/Arta/c_Aim.hpp"
#include "Code/Game/Arta/c_Bomb.hpp"
#include "Code/Game/Arta/c_ChangeCamera.hpp"
#include "Code/Game/Arta/c_MovingAim.hpp"
#include "Code/Game/Arta/c_Timer.hpp"
#include "engine/core/Random.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/render/scene/Light.hpp"
#include "engine/render/scene/MeshRenderer.hpp"
#include "tests/Code/Game/Systems/ArenaFixture.hpp"

namespace barrage::testing::systems {
namespace {

using Code::Game::Arta::c_Aim;
using Code::Game::Arta::c_Bomb;
using Code::Game::Arta::c_MovingAim;
using Code::Game::Arta::c_Timer;

// The fixture's hero: TimeBeforeShot 2 s, TimeReload 1.5 s.
class ShootingTest : public ArenaTest {
protected:
    /// The battle started and the hold clock armed by a first, refused hold; the gun is loaded.
    void Ready(const std::string& scene = "Arena") {
        Open(scene);
        StartBattle();
        HoldFor(1);
        ReleaseFor();
        ASSERT_EQ(ShellCount(), 0);
        ASSERT_TRUE(Get<c_Timer>(ArtilleryEntity).isReload);
    }
    /// A short hold and its release, with frames of `seconds`.
    void Tap(float seconds = Frame) {
        HoldFor(2, seconds);
        ReleaseFor(seconds);
    }
    c_Bomb& Bomb() { return Get<c_Bomb>(ShellEntity); }
};

TEST_F(ShootingTest, HoldsAndReloadAtSixtyFramesASecond) {
    Open();
    StartBattle();
    // The first hold of any length fires nothing: its clock starts at 0.
    game.Hold(30);
    game.Release();
    EXPECT_EQ(ShellCount(), 0);
    // A second hold of 1 s fires.
    game.Hold(60);
    game.Release();
    EXPECT_EQ(ShellCount(), 1);
    // 0.5 s later a hold of 0.5 s fires nothing: the gun is still reloading (1.5 s).
    game.Idle(30);
    game.Hold(30);
    game.Release();
    EXPECT_EQ(ShellCount(), 1);
    EXPECT_NEAR(Get<c_Timer>(ArtilleryEntity).Time, 2.0f, 1e-6f);  // the refused release re-armed the clock
    // 2 s after the shot the gun is loaded, but a hold of 3 s is too long.
    game.Idle(59);
    game.Hold(180);
    game.Release();
    EXPECT_EQ(ShellCount(), 1);
    // The next short hold fires.
    game.Hold(10);
    game.Release();
    EXPECT_EQ(ShellCount(), 2);
}

class HoldLength : public ShootingTest, public ::testing::WithParamInterface<std::pair<int, bool>> {};

// With 0.25 s frames the 2 s clock reaches exactly 0 on the eighth held frame; only a held frame that
// starts at 0 or below ends the hold.
TEST_P(HoldLength, FiresUnlessAHeldFrameStartedWithTheClockRunOut) {
    Ready();
    const auto [heldFrames, fires] = GetParam();
    HoldFor(heldFrames, 0.25f);
    EXPECT_EQ(Get<c_Timer>(ArtilleryEntity).TimeIsOver, !fires);
    ReleaseFor(0.25f);
    EXPECT_EQ(ShellCount(), fires ? 1 : 0);
    EXPECT_FALSE(Get<c_Timer>(ArtilleryEntity).TimeIsOver);
    EXPECT_EQ(Get<c_Timer>(ArtilleryEntity).Time, 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Frames, HoldLength,
                         ::testing::Values(std::pair{1, true}, std::pair{7, true}, std::pair{8, true},
                                           std::pair{9, false}, std::pair{12, false}));

TEST_F(ShootingTest, TheFinishPointLiesAtTheRingWidthTimesTheDrawnPointFromTheAimAtHeightSevenPointSix) {
    Ready("Duel");  // one tank: no tank draws from the random source
    HoldFor(5);
    // A ring 4 wide at (10, 8, 20) that keeps its width through the release frame.
    At("Aim").SetPosition({10, 8, 20});
    At("Aim").SetLocalScale({4, 1, 4});
    Get<c_MovingAim>(ArtilleryEntity).speedDecreaseAim = 0.0f;
    constexpr std::uint64_t seed = 20240611;
    engine::Random::Seed(seed);
    const glm::vec3 u = engine::Random::InsideUnitSphere();
    engine::Random::Seed(seed);
    ReleaseFor();
    ASSERT_EQ(ShellCount(), 1);
    ExpectNear(At("FinishPoint").Position(), {10 + 4 * u.x * 0.95f, 7.6f, 20 + 4 * u.z * 0.95f});
    // The launch point turns to the target.
    const glm::vec3 launch = At("Artillery/Gun/LaunchPoint").Position();
    ExpectNear(At("Artillery/Gun/LaunchPoint").Forward(), glm::normalize(At("FinishPoint").Position() - launch));
}

TEST_F(ShootingTest, TheShellIsMadeAtTheSceneRootAndHandedToTheFlight) {
    Ready();
    Tap();
    ASSERT_EQ(ShellCount(), 1);
    engine::SceneObject& shell = Find("Shell");
    EXPECT_EQ(shell.GetTransform().Parent(), nullptr);
    const glm::quat rotation = shell.GetTransform().Rotation();
    EXPECT_NEAR(std::abs(rotation.w), 1.0f, 1e-6f);

    const c_Bomb& bomb = Bomb();
    EXPECT_EQ(bomb.bomb.Get(), &shell);
    EXPECT_EQ(bomb.groundHit.Get(), Find("Shell/GroundHit").GetComponent<engine::particles::ParticleSystem>());
    EXPECT_EQ(bomb.light.Get(), &Find("Shell/Light"));
    EXPECT_EQ(bomb.meshRenderer.Get(), shell.GetComponent<engine::render::MeshRenderer>());
    EXPECT_EQ(bomb.start.Get(), &At("Artillery/Gun/LaunchPoint"));
    EXPECT_EQ(bomb.end.Get(), &At("FinishPoint"));
    EXPECT_EQ(bomb.height.Get(), &At("HeightPoint"));
    EXPECT_TRUE(bomb.isFlight);
    // The flight already took its first step in the shot frame, on the curve from the launch point.
    EXPECT_NEAR(bomb.flyTime, Frame, 1e-6f);
    const glm::vec3 p0 = bomb.start->Position(), p1 = bomb.height->Position(), p2 = bomb.end->Position();
    const glm::vec3 a = p0 + (p1 - p0) * Frame, b = p1 + (p2 - p1) * Frame;
    ExpectNear(shell.GetTransform().Position(), a + (b - a) * Frame);
}

TEST_F(ShootingTest, AShotWidensTheRingByPointSixAfterThisFramesScaling) {
    Ready();
    HoldFor(2);
    ReleaseFor();
    ASSERT_EQ(ShellCount(), 1);
    const glm::vec3 scaled = Get<c_Aim>(ArtilleryEntity).currentScaleAim;
    ExpectNear(At("Aim").LocalScale(), scaled + glm::vec3(0.6f, 0, 0.6f), 1e-5f);
}

class ShakeEnd : public ShootingTest, public ::testing::WithParamInterface<std::pair<float, int>> {};

// Shot frame: UpDownShake. The shake clock counts from the next frame and ends once it exceeds 0.1 s.
TEST_P(ShakeEnd, ReturnsToUpDownOnTheFirstFrameThatPassesATenthOfASecond) {
    const auto [seconds, framesToEnd] = GetParam();
    Ready();
    Tap(seconds);
    ASSERT_EQ(ShellCount(), 1);
    EXPECT_EQ(ActiveCamera(), CameraName::UpDownShake);
    EXPECT_TRUE(Find("Cameras/VCam UpDownShake").ActiveSelf());
    EXPECT_TRUE(CameraState().isShakeCamera);
    EXPECT_EQ(CameraState().timeBeforeChangeCameras, 0.0f);
    for (int frame = 1; frame < framesToEnd; ++frame) {
        Step(1, seconds);
        EXPECT_EQ(ActiveCamera(), CameraName::UpDownShake) << "frame " << frame;
    }
    Step(1, seconds);
    EXPECT_EQ(ActiveCamera(), CameraName::UpDown);
    EXPECT_TRUE(Find("Cameras/VCam UpDown").ActiveSelf());
    EXPECT_FALSE(Find("Cameras/VCam UpDownShake").ActiveSelf());
    EXPECT_FALSE(CameraState().isShakeCamera);
    EXPECT_EQ(CameraState().timeBeforeChangeCameras, 0.0f);
}

// 0.05 + 0.05 is exactly 0.1, which is not enough; 0.0625 + 0.0625 is more.
INSTANTIATE_TEST_SUITE_P(FrameTimes, ShakeEnd, ::testing::Values(std::pair{0.05f, 3}, std::pair{0.0625f, 2}));

TEST_F(ShootingTest, ASecondShotDuringAFlightTakesOverTheRecordAtTheOldShellsProgress) {
    Ready();
    Tap();
    ASSERT_EQ(ShellCount(), 1);
    engine::SceneObject& first = Find("Shell");
    game.Idle(27);
    // Reloaded early, as a TimeReload below the flight's one second would.
    Get<c_Timer>(ArtilleryEntity).timeReload = 0.0f;
    Get<c_Timer>(ArtilleryEntity).isReload = true;
    HoldFor(2);
    const float flown = Bomb().flyTime;
    ASSERT_NEAR(flown, 30 * Frame, 1e-4f);
    const glm::vec3 firstAt = first.GetTransform().Position();

    ReleaseFor();
    ASSERT_EQ(ShellCount(), 2);
    EXPECT_NE(Bomb().bomb.Get(), &first);
    EXPECT_NEAR(Bomb().flyTime, flown + Frame, 1e-5f);
    // The old shell stays where it was, still shown.
    ExpectNear(first.GetTransform().Position(), firstAt, 0.0f);
    EXPECT_TRUE(first.GetComponent<engine::render::MeshRenderer>()->Enabled());
}

}  // namespace
}  // namespace barrage::testing::systems
