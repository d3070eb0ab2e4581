// Tank movement: stop and go once the battle has started, new targets for the standing tanks when one
// starts driving, and the tanks that no longer move.
#include <algorithm>
#include <vector>

#include "Code/Game/Arta/c_Tank.hpp"
#include "Code/Game/Arta/c_TankMove.hpp"
#include "tests/Code/Game/Systems/ArenaFixture.hpp"

namespace barrage::testing::systems {
namespace {

using Code::Game::Arta::c_Tank;
using Code::Game::Arta::c_TankMove;

// The fixture's tanks: speed 3, drives of exactly 2 s, stops of exactly 1 s, facing -z; the hero's box
// collider is 4 wide, at (0, 8, -20).
const glm::vec3 HeroAt(0, 8, -20);
constexpr float TargetSpread = 2 * 4.0f;

class TankMovementTest : public ArenaTest {
protected:
    c_Tank& Tank(int number) { return Get<c_Tank>(FirstTankEntity + number - 1); }
    c_TankMove& Move(int number) { return Get<c_TankMove>(FirstTankEntity + number - 1); }
    engine::Transform& TankAt(int number) { return At("Tanks/Tank" + std::to_string(number)); }
    engine::Transform& Target(int number) { return At("Targets/Tank" + std::to_string(number) + "Target"); }

    void ExpectATargetNearTheHero(const glm::vec3& target) {
        EXPECT_EQ(target.y, 8.0f);
        EXPECT_LE(std::abs(target.x - HeroAt.x), TargetSpread) << glm::to_string(target);
        EXPECT_LE(std::abs(target.z - HeroAt.z), TargetSpread) << glm::to_string(target);
    }
};

TEST_F(TankMovementTest, BeforeTheBattleNoTankMovesAndNoClockRuns) {
    Open();
    game.Idle(180);
    for (int tank = 1; tank <= 3; ++tank) {
        EXPECT_EQ(Move(tank).timeLeft, 0.0f) << tank;
        EXPECT_FALSE(Tank(tank).isMove) << tank;
    }
    ExpectNear(TankAt(2).Position(), {0, 8, 30}, 0.0f);
}

// With 0.125 s frames every sum is exact: the stop of 1 s ends on the ninth frame (1.125 > 1), the
// drive moves 0.375 a frame and ends on its seventeenth frame (2.125 > 2), 6.375 further on.
TEST_F(TankMovementTest, ALoneTankStandsDrivesAndStandsAgainByItsDurations) {
    Open("Duel");
    constexpr float Step8 = 0.125f;
    ReleaseFor(Step8);  // the battle starts; this frame already counts standing time
    Step(7, Step8);
    EXPECT_FALSE(Tank(1).isMove);
    Step(1, Step8);
    EXPECT_TRUE(Tank(1).isMove);
    ExpectNear(TankAt(1).Position(), {-10, 8, 30}, 0.0f);

    Step(16, Step8);
    EXPECT_TRUE(Tank(1).isMove);
    ExpectNear(TankAt(1).Position(), {-10, 8, 30 - 16 * 0.375f}, 1e-4f);
    Step(1, Step8);
    EXPECT_FALSE(Tank(1).isMove);
    ExpectNear(TankAt(1).Position(), {-10, 8, 23.625f}, 1e-4f);
    EXPECT_EQ(Move(1).timeLeft, Step8);  // the new stop counted its first frame at once

    Step(7, Step8);
    EXPECT_FALSE(Tank(1).isMove);
    Step(2, Step8);
    ExpectNear(TankAt(1).Position(), {-10, 8, 23.25f}, 1e-4f);

    // Alone, it is never given a target: it keeps the scene's heading and target object.
    ExpectNear(TankAt(1).Forward(), {0, 0, -1}, 1e-5f);
    ExpectNear(Target(1).Position(), HeroAt, 0.0f);
}

TEST_F(TankMovementTest, WhenOneTankStartsDrivingEachStandingTankGetsANewTargetTurnAndDurations) {
    Open();
    Move(1).timeLeft = Move(1).randomStopDuration;  // tank 1's stop ends in the next frame
    for (int tank : {2, 3}) {
        Move(tank).randomStopDuration = 50.0f;
        Move(tank).randomMoveDuration = 60.0f;
    }
    StartBattle();

    EXPECT_TRUE(Tank(1).isMove);
    EXPECT_EQ(Move(1).timeLeft, 0.0f);
    EXPECT_FALSE(Move(1).isStopping);
    ExpectNear(Target(1).Position(), HeroAt, 0.0f);  // the tank that starts drives on as it stands
    for (int tank : {2, 3}) {
        SCOPED_TRACE(tank);
        EXPECT_TRUE(Move(tank).isStopping);
        EXPECT_FALSE(Tank(tank).isMove);
        EXPECT_EQ(Move(tank).randomStopDuration, 1.0f);
        EXPECT_EQ(Move(tank).randomMoveDuration, 2.0f);
        EXPECT_NEAR(Move(tank).timeLeft, Frame, 1e-7f);  // kept, and counted on
        ExpectATargetNearTheHero(Target(tank).Position());
    }
    EXPECT_NE(Target(2).Position(), Target(3).Position());

    game.Idle(15);  // the turns take 0.2 s
    for (int tank : {2, 3}) {
        const glm::vec3 towards = glm::normalize(Target(tank).Position() - TankAt(tank).Position());
        ExpectNear(TankAt(tank).Forward(), towards, 1e-4f);
    }
}

TEST_F(TankMovementTest, AStandingTankThatHasItsTargetEndsTheUpdateForTheTanksAfterIt) {
    Open();
    Move(1).timeLeft = Move(1).randomStopDuration;
    Move(2).isStopping = true;
    for (int tank : {2, 3}) Move(tank).randomStopDuration = 50.0f;
    StartBattle();
    game.Idle(15);

    EXPECT_TRUE(Tank(1).isMove);
    for (int tank : {2, 3}) {
        SCOPED_TRACE(tank);
        EXPECT_EQ(Move(tank).randomStopDuration, 50.0f);
        ExpectNear(Target(tank).Position(), HeroAt, 0.0f);
        ExpectNear(TankAt(tank).Forward(), {0, 0, -1}, 1e-5f);
    }
    EXPECT_FALSE(Move(3).isStopping);
}

TEST_F(TankMovementTest, EveryNewTargetLiesAtHeightEightWithinTwiceTheHerosWidth) {
    Open();
    StartBattle();
    std::vector<glm::vec3> last{Target(1).Position(), Target(2).Position(), Target(3).Position()};
    int updates = 0;
    for (int frame = 0; frame < 600; ++frame) {
        game.Idle(1);
        for (int tank = 1; tank <= 3; ++tank) {
            const glm::vec3 target = Target(tank).Position();
            if (target == last[tank - 1]) continue;
            ++updates;
            ExpectATargetNearTheHero(target);
            last[tank - 1] = target;
        }
    }
    EXPECT_GE(updates, 4);
}

TEST_F(TankMovementTest, ADestroyedTankIsNeverMovedTurnedOrRetimedAgain) {
    Open();
    StartBattle();
    game.Idle(90);  // tank 2 drives, its turn over
    ASSERT_TRUE(Tank(2).isMove);
    Tank(2).isDestroyed = true;
    const glm::vec3 position = TankAt(2).Position();
    const glm::quat rotation = TankAt(2).Rotation();
    const c_TankMove before = Move(2);
    game.Idle(300);
    ExpectNear(TankAt(2).Position(), position, 0.0f);
    EXPECT_EQ(TankAt(2).Rotation(), rotation);
    EXPECT_EQ(Move(2).timeLeft, before.timeLeft);
    EXPECT_EQ(Move(2).randomMoveDuration, before.randomMoveDuration);
    EXPECT_EQ(Move(2).randomStopDuration, before.randomStopDuration);
    EXPECT_TRUE(Tank(2).isMove);  // frozen in the phase it was in
    EXPECT_GT(glm::distance(TankAt(1).Position(), glm::vec3(-10, 8, 30)), 1.0f);
}

struct MarkCase {
    int marked;                     // the tank carrying isDroveUpClose
    std::vector<int> stillRunning;  // the tanks before it in filter order
};

class DroveUpClose : public TankMovementTest, public ::testing::WithParamInterface<MarkCase> {};

// Each pass ends at the first marked tank; the defeat check marks all tanks together.
TEST_P(DroveUpClose, EndsEveryPassAtTheMarkedTank) {
    const MarkCase c = GetParam();
    Open();
    StartBattle();
    game.Idle(30);
    if (c.marked == 0)
        for (int tank = 1; tank <= 3; ++tank) Tank(tank).isDroveUpClose = true;
    else
        Tank(c.marked).isDroveUpClose = true;
    std::vector<float> clocks;
    for (int tank = 1; tank <= 3; ++tank) clocks.push_back(Move(tank).timeLeft);
    game.Idle(5);
    for (int tank = 1; tank <= 3; ++tank) {
        const bool runs = std::find(c.stillRunning.begin(), c.stillRunning.end(), tank) != c.stillRunning.end();
        EXPECT_EQ(Move(tank).timeLeft != clocks[tank - 1], runs) << "tank " << tank;
    }
}

INSTANTIATE_TEST_SUITE_P(Marks, DroveUpClose,
                         ::testing::Values(MarkCase{0, {}}, MarkCase{1, {}}, MarkCase{2, {1}}, MarkCase{3, {1, 2}}));

}  // namespace
}  // namespace barrage::testing::systems
