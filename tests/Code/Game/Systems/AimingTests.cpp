// The opening view and the aim: turning the gun, the first still tap that starts the battle, dragging
// the aim within its rectangle and the ring that widens and tightens.
#include "Code/Game/Arta/c_Aim.hpp"
#include "Code/Game/Arta/c_MovingAim.hpp"
#include "Code/Game/Arta/c_Shot.hpp"
#include "Code/Game/Arta/c_Timer.hpp"
#include "tests/Code/Game/Systems/ArenaFixture.hpp"

namespace barrage::testing::systems {
namespace {

using Code::Game::Arta::c_Aim;
using Code::Game::Arta::c_MovingAim;
using Code::Game::Arta::c_Shot;
using Code::Game::Arta::c_Timer;

// The fixture's aim: at (0, 30, 0), ring scale (2, 1, 2), area 5 by 30, SpeedMove 10, ring between
// 1 and 3, widening 0.05 and tightening 0.1 per frame.
const glm::vec3 AimStart(0, 30, 0);

// Every case starts in the opening view, before the battle. Those about the aim or the ring call
// StartBattle first, which costs one frame and already scales the ring once.
class AimingTest : public ArenaTest {
protected:
    void SetUp() override { Open(); }

    engine::Transform& Aim() { return At("Aim"); }
    engine::Transform& Gun() { return At("Artillery/Gun"); }
    c_MovingAim& Moving() { return Get<c_MovingAim>(ArtilleryEntity); }
};

// --- The gun in the opening view ---

TEST_F(AimingTest, AHeldHorizontalDragTurnsAnUntiltedGunByTwiceTheAxisAboutItsUpAxis) {
    HoldFor(1, Frame, 1.0f);
    // An axis of 1 turns by -2 degrees, which reads back as 358.
    EXPECT_NEAR(Gun().EulerAngles().y, 358.0f, 1e-3f);
    ExpectNear(Gun().Forward(), glm::vec3(-std::sin(glm::radians(2.0f)), 0, std::cos(glm::radians(2.0f))));
    // The aim neither moves nor breathes before the battle.
    ExpectNear(Aim().Position(), AimStart);
    ExpectNear(Aim().LocalScale(), {2, 1, 2});
}

TEST_F(AimingTest, ATiltedGunTurnsByTheQuaternionsOwnXAndZAsItsFirstAndThirdAngles) {
    Gun().SetLocalEulerAngles({30, 0, 0});
    // For a tilt of 30 degrees q.x is sin(15°), about 0.259, and q.z is 0. These components are
    // used directly as degrees, so the expected turn is (0.259, -1, 0), with -1 from twice the
    // axis of 0.5.
    const glm::quat q = Gun().Rotation();
    HoldFor(1, Frame, 0.5f);
    const glm::quat expected = q * engine::EulerToQuat({q.x, -1.0f, q.z});
    // q and -q are the same rotation, so the dot product is compared without its sign.
    EXPECT_NEAR(std::abs(glm::dot(Gun().Rotation(), expected)), 1.0f, 1e-6f);
}

TEST_F(AimingTest, TheGunFollowsOnlyHeldDragsAndOnlyBeforeTheBattle) {
    engine::InputFrame notHeld;
    // The axis moves but the pointer is not held, so the gun must stay still.
    notHeld.mouseX = 1.0f;
    Step(3, Frame, notHeld);
    EXPECT_NEAR(Gun().EulerAngles().y, 0.0f, 1e-4f);

    StartBattle();
    HoldFor(10, Frame, 1.0f);
    EXPECT_NEAR(Gun().EulerAngles().y, 0.0f, 1e-4f);
}

// --- The first still tap ---

TEST_F(AimingTest, AStillReleaseSwitchesToTheTopDownViewAndShowsTheAimHudWithoutFiring) {
    StartBattle();
    EXPECT_TRUE(CameraState().isChancge);
    EXPECT_EQ(ActiveCamera(), CameraName::UpDown);
    // The scene objects are checked besides the camera state, since they are what is actually
    // switched on and off.
    EXPECT_TRUE(Find("Cameras/VCam UpDown").ActiveSelf());
    EXPECT_FALSE(Find("Cameras/VCam Follow").ActiveSelf());
    EXPECT_TRUE(Find("AimHUD").ActiveSelf());
    EXPECT_EQ(ShellCount(), 0);
    EXPECT_FALSE(Get<c_Shot>(ArtilleryEntity)._isShot);
}

TEST_F(AimingTest, TheSwitchFrameAlreadyScalesTheRingButTheShotClocksStartOnlyAfterIt) {
    StartBattle();
    // The ring goes from 2 towards its narrowest scale 1 by a tenth of the gap: 2 - 0.1 x 1 = 1.9.
    EXPECT_NEAR(Aim().LocalScale().x, 1.9f, 1e-5f);
    EXPECT_FALSE(Get<c_Timer>(ArtilleryEntity).isReload);
    // One more frame is enough: the clocks first run in the frame after the switch.
    game.Idle(1);
    EXPECT_TRUE(Get<c_Timer>(ArtilleryEntity).isReload);
}

// The parameter is the mouse axis pair carried by the release frame.
class ReleaseWhileMoving : public AimingTest, public ::testing::WithParamInterface<glm::vec2> {};

TEST_P(ReleaseWhileMoving, KeepsTheOpeningViewUntilAStillRelease) {
    ReleaseFor(Frame, GetParam().x, GetParam().y);
    EXPECT_FALSE(CameraState().isChancge);
    EXPECT_EQ(ActiveCamera(), CameraName::Follow);
    EXPECT_FALSE(Find("AimHUD").ActiveSelf());

    // A moving release must not use up the start: a still one afterwards works as usual.
    StartBattle();
    EXPECT_TRUE(CameraState().isChancge);
    EXPECT_EQ(ActiveCamera(), CameraName::UpDown);
}

// Movement on either axis alone is enough to keep the opening view, and its sign does not matter.
INSTANTIATE_TEST_SUITE_P(Axes, ReleaseWhileMoving,
                         ::testing::Values(glm::vec2(0.4f, 0.0f), glm::vec2(0.0f, -0.3f), glm::vec2(0.2f, 0.2f)));

TEST_F(AimingTest, LaterReleasesNeverBringBackTheOpeningView) {
    StartBattle();
    for (int i = 0; i < 3; ++i) {
        HoldFor(1);
        ReleaseFor();  // the later ones fire (and shake the camera), none returns to the opening view
    }
    EXPECT_TRUE(CameraState().isChancge);
    // Not compared with UpDown, because a shot may have made the shaking camera the active one.
    EXPECT_NE(ActiveCamera(), CameraName::Follow);
    EXPECT_FALSE(Find("Cameras/VCam Follow").ActiveSelf());
    EXPECT_TRUE(Find("AimHUD").ActiveSelf());
}

// --- Dragging the aim ---

struct DragCase {
    // The mouse axes x and y go in, the expected shift comes out on world x and z. The height of
    // the aim does not change.
    float x, y;
    float dx, dz;
    bool moving;
};

class AimDrag : public AimingTest, public ::testing::WithParamInterface<DragCase> {};

// SpeedMove 10 and 0.02 s frames: each axis value moves its coordinate by value x 0.2.
TEST_P(AimDrag, MovesByAxisTimesSpeedTimesFrameTime) {
    const DragCase c = GetParam();
    StartBattle();
    HoldFor(1, 0.02f, c.x, c.y);
    ExpectNear(Aim().Position(), AimStart + glm::vec3(c.dx, 0, c.dz), 1e-6f);
    EXPECT_EQ(Moving().isMoving, c.moving);
}

// All nine sign combinations are covered. Only the row with both axes at zero expects isMoving to
// be false, although the pointer is held there too.
INSTANTIATE_TEST_SUITE_P(
    Rows, AimDrag,
    ::testing::Values(DragCase{-0.5f, -0.5f, -0.1f, -0.1f, true}, DragCase{-0.5f, 0.5f, -0.1f, 0.1f, true},
                      DragCase{0.5f, -0.5f, 0.1f, -0.1f, true}, DragCase{0.5f, 0.5f, 0.1f, 0.1f, true},
                      DragCase{0.5f, 0.0f, 0.1f, 0.0f, true}, DragCase{-0.5f, 0.0f, -0.1f, 0.0f, true},
                      DragCase{0.0f, 0.5f, 0.0f, 0.1f, true}, DragCase{0.0f, -0.5f, 0.0f, -0.1f, true},
                      DragCase{0.0f, 0.0f, 0.0f, 0.0f, false}));

struct ClampCase {
    glm::vec3 start;
    float x, y;
    glm::vec3 end;
};

class AimClamp : public AimingTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(AimClamp, StopsAtTheEdgeOfTheRectangleAroundTheOrigin) {
    const ClampCase c = GetParam();
    StartBattle();
    // Placed just inside the edge, so one frame overshoots: 4.9 + 2.5 x 0.2 = 5.4, which must come
    // back to 5.
    Aim().SetPosition(c.start);
    HoldFor(1, 0.02f, c.x, c.y);
    ExpectNear(Aim().Position(), c.end, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Edges, AimClamp,
                         ::testing::Values(ClampCase{{4.9f, 30, 0}, 2.5f, 0.0f, {5, 30, 0}},
                                           ClampCase{{-4.9f, 30, 0}, -2.5f, 0.0f, {-5, 30, 0}},
                                           ClampCase{{0, 30, 29.9f}, 0.0f, 2.5f, {0, 30, 30}},
                                           ClampCase{{0, 30, -29.9f}, 0.0f, -2.5f, {0, 30, -30}},
                                           // A still hold snaps an aim lying outside onto the edge.
                                           ClampCase{{8, 30, -40}, 0.0f, 0.0f, {5, 30, -30}}));

TEST_F(AimingTest, AnAimLyingOutsideTheRectangleStaysThereWhileThePointerIsUp) {
    StartBattle();
    Aim().SetPosition({8, 30, 0});
    // Set by hand, so the false at the end proves that the frame cleared the flag and did not
    // merely leave it.
    Moving().isMoving = true;
    engine::InputFrame notHeld;
    notHeld.mouseX = 0.5f;
    Step(1, 0.02f, notHeld);
    // The limits are applied only in held frames. With the pointer up even x = 8, beyond the edge
    // at 5, is left alone.
    ExpectNear(Aim().Position(), {8, 30, 0});
    EXPECT_FALSE(Moving().isMoving);
}

TEST_F(AimingTest, TheAimDoesNotFollowTheFingerBeforeTheBattle) {
    HoldFor(20, Frame, 0.5f, 0.5f);
    ExpectNear(Aim().Position(), AimStart);
    EXPECT_FALSE(Moving().isMoving);
}

// --- The ring ---

TEST_F(AimingTest, ARestingRingTightensByItsFractionEachFrame) {
    StartBattle();  // from 2: the switch frame already scales
    EXPECT_NEAR(Aim().LocalScale().x, 1.9f, 1e-5f);
    game.Idle(1);
    // The step is a tenth of the remaining gap and so shrinks each frame: 1.9 - 0.1 x 0.9 = 1.81.
    EXPECT_NEAR(Aim().LocalScale().x, 1.81f, 1e-5f);
    EXPECT_NEAR(Aim().LocalScale().z, 1.81f, 1e-5f);
    EXPECT_EQ(Aim().LocalScale().y, 1.0f);
    // Zero tolerance: the component must hold exactly the scale given to the transform.
    ExpectNear(Get<c_Aim>(ArtilleryEntity).currentScaleAim, Aim().LocalScale(), 0.0f);
}

TEST_F(AimingTest, AStillHoldTightensTheRingJustAsALiftedFingerDoes) {
    StartBattle();
    HoldFor(1);
    EXPECT_NEAR(Aim().LocalScale().x, 1.81f, 1e-5f);
}

TEST_F(AimingTest, AMovingAimWidensTheRingTowardsItsWidestScale) {
    StartBattle();
    // Puts back the 2 that the switch frame had already tightened to 1.9, so the numbers below
    // start from a round value.
    Aim().SetLocalScale({2, 1, 2});
    HoldFor(1, Frame, 0.1f, 0.0f);
    // A twentieth of the gap to the widest scale 3: 2 + 0.05 x 1 = 2.05. The next frame adds 0.05
    // x 0.95 and gives 2.0975.
    EXPECT_NEAR(Aim().LocalScale().x, 2.05f, 1e-5f);
    HoldFor(1, Frame, 0.0f, -0.1f);
    EXPECT_NEAR(Aim().LocalScale().z, 2.0975f, 1e-5f);
    EXPECT_EQ(Aim().LocalScale().y, 1.0f);
}

struct FactorCase {
    float factor;
    float scale;
};

class RingFactor : public AimingTest, public ::testing::WithParamInterface<FactorCase> {};

TEST_P(RingFactor, IsClampedToZeroToOne) {
    StartBattle();
    Aim().SetLocalScale({2, 1, 2});
    // Written straight into the component, so the clamp is tested where the factor is used, not
    // where settings are read.
    Moving().speedDecreaseAim = GetParam().factor;
    game.Idle(1);
    EXPECT_NEAR(Aim().LocalScale().x, GetParam().scale, 1e-6f);
    EXPECT_NEAR(Aim().LocalScale().z, GetParam().scale, 1e-6f);
}

// Without the clamp, 1.5 would overshoot to 0.5 and -0.5 would widen the ring to 2.5. With it they
// act as 1 and 0: straight to the narrowest scale, or no change.
INSTANTIATE_TEST_SUITE_P(Factors, RingFactor,
                         ::testing::Values(FactorCase{1.5f, 1.0f}, FactorCase{1.0f, 1.0f}, FactorCase{0.0f, 2.0f},
                                           FactorCase{-0.5f, 2.0f}));

}  // namespace
}  // namespace barrage::testing::systems
