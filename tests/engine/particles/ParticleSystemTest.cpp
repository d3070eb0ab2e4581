/*
 * Steps particle systems through a scene in fixed quarter-second frames and checks what they emit,
 * how the particles move, age and look, and which random source they draw from. A test usually
 * sets up a system's modules, calls Play and then Frames, because emission happens inside a frame
 * and not in Play itself. The emitting frame leaves its particles at age 0 but already advances
 * the cycle, so n frames after Play the cycle has run n * 0.25 s while the opening burst is (n -
 * 1) * 0.25 s old. Most expected counts and ages follow from that offset.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtx/string_cast.hpp>
#include <vector>

#include "engine/core/Random.hpp"
#include "tests/engine/particles/ParticleFixture.hpp"

namespace engine::particles {
namespace {

// Compares axis by axis, so a failure names the component that is off while the message prints the
// whole vector. The tolerance absorbs the rounding that rotations and repeated steps leave behind.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << glm::to_string(actual);
    EXPECT_NEAR(actual.y, expected.y, tolerance) << glm::to_string(actual);
    EXPECT_NEAR(actual.z, expected.z, tolerance) << glm::to_string(actual);
}

using PlaybackTest = ParticleFixture;

// The idle frames before Play show that a configured burst waits for Play, and that a system
// without particles that is not playing counts as not alive.
TEST_F(PlaybackTest, PlayEmitsTheBurstOnTheNextFrame) {
    auto& system = MakeSystem();
    system.emission.bursts = {{0.0f, 30}};
    Frames(2);
    EXPECT_EQ(system.ParticleCount(), 0) << "nothing before Play";
    EXPECT_FALSE(system.IsAlive());

    system.Play();
    EXPECT_TRUE(system.IsPlaying());
    Frames(1);
    EXPECT_EQ(system.ParticleCount(), 30);
    for (const Particle& p : system.Particles()) EXPECT_EQ(p.age, 0.0f);
    // Five frames cover 1.25 s of cycle time, so the unchanged count also relies on the default
    // cycle being at least that long; a shorter looping one would fire the burst again.
    Frames(4);
    EXPECT_EQ(system.ParticleCount(), 30) << "a burst fires once per cycle";
}

// Follows one burst from birth to death. The cycle (0.5 s) is shorter than the lifetime (1 s) on
// purpose, so that IsPlaying and IsAlive come apart in the middle.
TEST_F(PlaybackTest, ParticlesFlyFromTheEmitterAgeAndDieAtTheirLifetime) {
    auto& system = MakeSystem();
    system.GetTransform().SetPosition({5, 0, 0});
    system.GetTransform().SetEulerAngles({0, 90, 0});  // forward is world +x
    system.main.duration = 0.5f;
    system.main.looping = false;
    system.main.startLifetime = 1.0f;
    system.main.startSpeed = 2.0f;
    system.emission.bursts = {{0.0f, 3}};
    system.Play();

    Frames(1);
    ASSERT_EQ(system.ParticleCount(), 3);
    ExpectNear(system.Particles()[0].position, {5, 0, 0});
    ExpectNear(system.Particles()[0].velocity, {2, 0, 0});
    // One step moves the particles 2 * 0.25 = 0.5 along +x, from 5 to 5.5. The cycle has now run
    // two frames, 0.5 s, and ends, although the particles are just 0.25 s old.
    Frames(1);
    EXPECT_EQ(system.Particles()[0].age, 0.25f);
    ExpectNear(system.Particles()[0].position, {5.5f, 0, 0});
    EXPECT_FALSE(system.IsPlaying()) << "the half-second cycle is over";
    EXPECT_TRUE(system.IsAlive());

    Frames(2);  // age 0.75
    EXPECT_EQ(system.ParticleCount(), 3);
    Frames(1);  // age 1.0: the lifetime is up
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_FALSE(system.IsAlive());
}

// Four steps follow the birth frame, and each adds 0.25 * 2 * 9.81 to the downward speed, which
// makes 2 * 9.81 after one second. The start speed is zero so that gravity is the sole source of
// motion.
TEST_F(PlaybackTest, GravityPullsDownTheWorldYAxis) {
    auto& system = MakeSystem();
    system.GetTransform().SetEulerAngles({90, 0, 0});  // gravity ignores the emitter's pose
    system.main.gravityModifier = 2.0f;
    system.main.startSpeed = 0.0f;
    system.emission.bursts = {{0.0f, 1}};
    system.Play();
    Frames(5);  // one second after birth
    const Particle& p = system.Particles()[0];
    ExpectNear(p.velocity, {0, -2 * 9.81f, 0});
    // Each frame adds its velocity change before moving: 0.25 * (1 + 2 + 3 + 4) * 0.25 * g * 2.
    EXPECT_NEAR(p.position.y, -0.625f * 2 * 9.81f, 1e-3f);
}

// The two pairs are born one frame apart, in frames 1 and 2, and reach the age of 1 s in frames 5
// and 6. The test runs six frames in all, so the last step removes the younger pair.
TEST_F(PlaybackTest, StopEndsEmissionWhileLiveParticlesPlayOut) {
    auto& system = MakeSystem();
    system.main.startLifetime = 1.0f;
    system.emission.rateOverTime = 8.0f;  // two a frame
    system.Play();
    Frames(2);
    EXPECT_EQ(system.ParticleCount(), 4);

    system.Stop();
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_TRUE(system.IsAlive());
    Frames(1);
    EXPECT_EQ(system.ParticleCount(), 4) << "no new ones, none died yet";
    Frames(3);
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_FALSE(system.IsAlive());
}

// Clear takes effect without another frame: the count is read straight after the call.
TEST_F(PlaybackTest, ClearRemovesEveryParticleAtOnce) {
    auto& system = MakeSystem();
    system.emission.bursts = {{0.0f, 10}};
    system.Play();
    Frames(1);
    system.Clear();
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_TRUE(system.IsPlaying()) << "clearing does not stop the system";
}

// Play on a running system must leave the cycle time alone, or repeated calls would keep firing
// the opening burst. After Stop the cycle starts from zero again. The first two particles live for
// 100 s and Stop does not remove them, so the second burst brings the count to 2 + 2 = 4.
TEST_F(PlaybackTest, PlayingAgainRestartsAStoppedCycleButNotARunningOne) {
    auto& system = MakeSystem();
    system.main.duration = 1.0f;
    system.emission.bursts = {{0.0f, 2}};
    system.Play();
    Frames(2);
    system.Play();  // already playing: goes on undisturbed
    EXPECT_EQ(system.CycleTime(), 0.5f);
    system.Stop();
    system.Play();
    Frames(1);
    EXPECT_EQ(system.ParticleCount(), 4) << "the restarted cycle fires its opening burst again";
}

// The first burst fills 20 of the 25 places and the one at 0.5 s, reached in the third frame, gets
// the remaining 5. No place frees up in between because the particles outlive the test.
TEST_F(PlaybackTest, MaxParticlesCapsEmission) {
    auto& system = MakeSystem();
    system.main.maxParticles = 25;
    system.emission.bursts = {{0.0f, 20}, {0.5f, 20}};
    system.Play();
    Frames(4);
    EXPECT_EQ(system.ParticleCount(), 25);
}

// A chain of three systems, each parented to the one before. The members are initialised in
// declaration order, so a parent has to stay declared above its child.
class ChildSystemsTest : public ParticleFixture {
protected:
    ParticleSystem& parent = MakeSystem("Explosion");
    ParticleSystem& child = MakeSystem("Smoke", &parent.GetTransform());
    ParticleSystem& grandchild = MakeSystem("Sparks", &child.GetTransform());
};

// Play and Stop reach the descendants by default, and passing false limits them to the system
// itself. The later Stop is called on a parent that has already stopped and must still reach the
// systems below it.
TEST_F(ChildSystemsTest, PlayAndStopReachEverySystemBelowUnlessToldNot) {
    grandchild.GetObject().SetActive(false);
    parent.Play();
    EXPECT_TRUE(parent.IsPlaying());
    EXPECT_TRUE(child.IsPlaying());
    EXPECT_TRUE(grandchild.IsPlaying()) << "inactive descendants play too, once activated";

    parent.Stop(false);
    EXPECT_FALSE(parent.IsPlaying());
    EXPECT_TRUE(child.IsPlaying());
    parent.Stop();
    EXPECT_FALSE(child.IsPlaying());
    EXPECT_FALSE(grandchild.IsPlaying());

    parent.Play(false);
    EXPECT_TRUE(parent.IsPlaying());
    EXPECT_FALSE(child.IsPlaying());
}

// The parent never plays here, so its own answer is false and the child's three particles alone
// make the default IsAlive true. Clear goes down the hierarchy in the same way, which is why the
// parent is no longer alive afterwards.
TEST_F(ChildSystemsTest, ASystemIsAliveWhileAnyChildStillShowsParticles) {
    child.emission.bursts = {{0.0f, 3}};
    child.Play(false);
    Frames(1);
    child.Stop(false);
    EXPECT_FALSE(parent.IsAlive(false));
    EXPECT_TRUE(parent.IsAlive());
    parent.Clear();
    EXPECT_EQ(child.ParticleCount(), 0);
    EXPECT_FALSE(parent.IsAlive());
}

using EmissionTest = ParticleFixture;

// One row per looping mode; the name becomes the suffix of the generated test's name. The count
// and the playing state are those expected after three seconds.
struct RateCase {
    const char* name;
    bool looping;
    int expectedCount;
    bool stillPlaying;
};

class EmissionRateTest : public ParticleFixture, public ::testing::WithParamInterface<RateCase> {};

// Whole particles come out while the fraction is kept: 2.5 a frame gives 2, 3, 2, 3, which is 10
// per one-second cycle. Three looping cycles give 30 and a single cycle stops at 10. Dropping the
// fraction would give 8 per cycle.
TEST_P(EmissionRateTest, EmitsAtTheRateForAsLongAsTheCyclesRun) {
    const RateCase& c = GetParam();
    auto& system = MakeSystem();
    system.main.duration = 1.0f;
    system.main.looping = c.looping;
    system.emission.rateOverTime = 10.0f;  // 2.5 a frame: the fraction carries over
    system.Play();
    Frames(1);
    EXPECT_EQ(system.ParticleCount(), 2);
    Frames(11);  // three seconds in all
    EXPECT_EQ(system.ParticleCount(), c.expectedCount);
    EXPECT_EQ(system.IsPlaying(), c.stillPlaying);
}

INSTANTIATE_TEST_SUITE_P(LoopingOrNot, EmissionRateTest,
                         ::testing::Values(RateCase{"Looping", true, 30, true}, RateCase{"OneCycle", false, 10, false}),
                         [](const ::testing::TestParamInfo<RateCase>& info) { return std::string(info.param.name); });

// A frame covers the stretch of cycle time from its start up to, but not including, its end. The
// second frame ends exactly at 0.5 s and does not fire the burst; the third starts there and does.
TEST_F(EmissionTest, LoopingBurstsFireOncePerCycleEvenWithinOneLongFrame) {
    auto& system = MakeSystem();
    system.main.duration = 1.0f;
    system.emission.bursts = {{0.5f, 4}};
    system.Play();
    Frames(2);
    EXPECT_EQ(system.ParticleCount(), 0) << "0.5 s has not been passed yet";
    Frames(1);
    EXPECT_EQ(system.ParticleCount(), 4);
    // The long frame runs from 0.75 s to 3.75 s and passes the burst at 1.5, 2.5 and 3.5 s, adding
    // 3 * 4 to the 4 already there. An implementation that checked each burst once per frame would
    // add just 4.
    Frames(1, 3.0f);  // three more cycles at once
    EXPECT_EQ(system.ParticleCount(), 16);
}

// The last frame ends at 1.0 s, and a frame's end normally belongs to the next frame. A one-shot
// cycle has no next frame, so a burst placed exactly at the duration has to fire before the system
// stops.
TEST_F(EmissionTest, ABurstAtTheEndOfAOneShotCycleStillFires) {
    auto& system = MakeSystem();
    system.main.duration = 1.0f;
    system.main.looping = false;
    system.emission.bursts = {{1.0f, 5}};
    system.Play();
    Frames(4);
    EXPECT_EQ(system.ParticleCount(), 5);
    EXPECT_FALSE(system.IsPlaying());
}

// Both sources, rate and burst, are set so that the switch is shown to silence the two of them.
TEST_F(EmissionTest, DisabledEmissionEmitsNothing) {
    auto& system = MakeSystem();
    system.emission.enabled = false;
    system.emission.rateOverTime = 100.0f;
    system.emission.bursts = {{0.0f, 10}};
    system.Play();
    Frames(4);
    EXPECT_EQ(system.ParticleCount(), 0);
}

// Extreme settings must neither hang a frame nor overflow a count. All the systems run side by
// side in the same three frames, and each has its own expected outcome below.
TEST_F(EmissionTest, BadSettingsEmitNothingOrStopInsteadOfFailing) {
    auto& instant = MakeSystem("Instant");
    instant.main.duration = 0.0f;
    instant.emission.bursts = {{0.0f, 3}, {0.5f, 3}};
    auto& stillborn = MakeSystem("Stillborn");
    stillborn.main.startLifetime = -1.0f;
    stillborn.emission.bursts = {{0.0f, 3}};
    auto& capped = MakeSystem("Capped");
    capped.main.maxParticles = -5;
    capped.emission.bursts = {{0.0f, 3}};
    // A quarter-second frame spans about 2.5e29 of these cycles, so walking through them one at a
    // time would never finish. The check asks for an upper bound on the particles and not for an
    // exact number.
    auto& flicker = MakeSystem("Flicker");  // cycles far shorter than a frame
    flicker.main.duration = 1e-30f;
    flicker.emission.bursts = {{0.0f, 1}};
    // The rate asks for 2.5e11 particles a frame, more than a 32-bit int can hold, so the amount
    // has to be limited before it is used as a count.
    auto& flood = MakeSystem("Flood");
    flood.emission.rateOverTime = 1e12f;
    for (auto* s : {&instant, &stillborn, &capped, &flicker, &flood}) s->Play(false);

    Frames(3);
    EXPECT_EQ(instant.ParticleCount(), 3) << "a cycle of no length fires its opening bursts once";
    EXPECT_FALSE(instant.IsPlaying());
    EXPECT_EQ(stillborn.ParticleCount(), 0);
    EXPECT_EQ(capped.ParticleCount(), 0);
    EXPECT_TRUE(flicker.IsPlaying());
    EXPECT_LE(flicker.ParticleCount(), flicker.main.maxParticles);
    EXPECT_EQ(flood.ParticleCount(), flood.main.maxParticles);
}

using StartValuesTest = ParticleFixture;

TEST_F(StartValuesTest, ConstantLifetimeGivesEveryParticleTheSameLifetime) {
    auto& system = MakeSystem();
    system.main.startLifetime = 2.0f;
    EXPECT_TRUE(system.main.startLifetime.IsConstant());
    EXPECT_EQ(system.main.startLifetime.MaxValue(), 2.0f);
    system.emission.bursts = {{0.0f, 50}};
    system.Play();
    Frames(1);
    for (const Particle& p : system.Particles()) EXPECT_EQ(p.lifetime, 2.0f);
}

// Covers the bounds of a random lifetime and the promise behind MaxValue: once that many seconds
// have passed since birth, no particle is left.
TEST_F(StartValuesTest, LifetimeRangeSpreadsOverTheRangeAndEveryParticleIsGoneByTheMax) {
    auto& system = MakeSystem();
    system.main.startLifetime = MinMaxFloat(1.0f, 2.0f);
    EXPECT_FALSE(system.main.startLifetime.IsConstant());
    EXPECT_EQ(system.main.startLifetime.MaxValue(), 2.0f);
    EXPECT_EQ(MinMaxFloat(2.0f, 1.0f).MaxValue(), 2.0f) << "bounds in either order";
    system.emission.bursts = {{0.0f, 200}};
    system.Play();
    Frames(1);
    std::vector<float> lifetimes;
    for (const Particle& p : system.Particles()) lifetimes.push_back(p.lifetime);
    const auto [shortest, longest] = std::minmax_element(lifetimes.begin(), lifetimes.end());
    // With 200 evenly spread draws, the chance that none falls in the lowest tenth of the range is
    // 0.9^200, below one in a billion, so these limits catch a range that is not fully used. The
    // reset seed counter also repeats the same draws in each run.
    EXPECT_GE(*shortest, 1.0f);
    EXPECT_LT(*shortest, 1.1f);
    EXPECT_LE(*longest, 2.0f);
    EXPECT_GT(*longest, 1.9f);

    Frames(6);  // 1.5 s: about half have run out
    EXPECT_GT(system.ParticleCount(), 50);
    EXPECT_LT(system.ParticleCount(), 150);
    Frames(2);  // MaxValue seconds after birth
    EXPECT_EQ(system.ParticleCount(), 0);
}

// With the shape disabled the particles share one direction, so the length of the velocity gives
// back the drawn speed. The small margins allow for rounding in that length; the size is compared
// exactly.
TEST_F(StartValuesTest, SpeedAndSizeRangesAreDrawnPerParticle) {
    auto& system = MakeSystem();
    system.main.startSpeed = MinMaxFloat(1.0f, 3.0f);
    system.main.startSize = MinMaxFloat(0.5f, 0.75f);
    system.emission.bursts = {{0.0f, 100}};
    system.Play();
    Frames(1);
    // Both values start outside the range on the far side, so the first particle replaces them. If
    // nothing were emitted, the spread would be -10 and the last check would fail.
    float slowest = 10.0f, fastest = 0.0f;
    for (const Particle& p : system.Particles()) {
        const float speed = glm::length(p.velocity);
        slowest = std::min(slowest, speed);
        fastest = std::max(fastest, speed);
        EXPECT_GE(system.SizeOf(p), 0.5f);
        EXPECT_LE(system.SizeOf(p), 0.75f);
    }
    EXPECT_GE(slowest, 1.0f - 1e-5f);
    EXPECT_LE(fastest, 3.0f + 1e-5f);
    EXPECT_GT(fastest - slowest, 1.5f);
}

// One blend factor has to serve all four channels. Separate draws per channel would produce
// colours that lie off the line between the two.
TEST_F(StartValuesTest, ColourIsConstantOrABlendBetweenTheTwoColours) {
    auto& plain = MakeSystem("Plain");
    plain.main.startColor = glm::vec4(1, 0, 0, 1);
    auto& confetti = MakeSystem("Confetti");
    confetti.main.startColor = MinMaxColor(glm::vec4(1, 0, 0, 1), glm::vec4(0, 0, 1, 0.5f));
    for (auto* s : {&plain, &confetti}) {
        s->emission.bursts = {{0.0f, 100}};
        s->Play();
    }
    Frames(1);
    for (const Particle& p : plain.Particles()) EXPECT_EQ(plain.ColorOf(p), glm::vec4(1, 0, 0, 1));
    // Starting from zero makes the final two checks fail if no particle was emitted. They also
    // require blends close to both ends, not just around the middle.
    float mostRed = 0.0f, mostBlue = 0.0f;
    for (const Particle& p : confetti.Particles()) {
        const glm::vec4 color = confetti.ColorOf(p);
        // On the segment between the two colours (x red, z blue, w alpha): red and blue trade off, alpha follows.
        EXPECT_NEAR(color.x + color.z, 1.0f, 1e-5f);
        // At a blend of 0.4 the colour is red 0.6, blue 0.4 and alpha 1 - 0.5 * 0.4 = 0.8.
        EXPECT_NEAR(color.w, 1.0f - 0.5f * color.z, 1e-5f);
        EXPECT_EQ(color.y, 0.0f);
        mostRed = std::max(mostRed, color.x);
        mostBlue = std::max(mostBlue, color.z);
    }
    EXPECT_GT(mostRed, 0.95f);
    EXPECT_GT(mostBlue, 0.95f);
}

using OverLifetimeTest = ParticleFixture;

// The gradients multiply the start values. At age 0.5 of 1 the colour gradient stands at (0.5, 1,
// 0.75, 0.5), which times the start colour gives (0.5, 0.5, 0.75, 0.5); the size is 2 * 0.5 = 1.
// ColorOf and SizeOf work this out when asked and leave the particle's own start values unchanged.
TEST_F(OverLifetimeTest, ColourAndSizeFollowTheirGradientsOverTheLifetime) {
    auto& system = MakeSystem();
    system.main.startLifetime = 1.0f;
    system.main.startColor = glm::vec4(1, 0.5f, 1, 1);
    system.main.startSize = 2.0f;
    system.colorOverLifetime = {true, glm::vec4(1, 1, 1, 1), glm::vec4(0, 1, 0.5f, 0)};
    system.sizeOverLifetime = {true, 1.0f, 0.0f};
    system.emission.bursts = {{0.0f, 1}};
    system.Play();

    Frames(1);
    const Particle born = system.Particles()[0];
    EXPECT_EQ(system.ColorOf(born), glm::vec4(1, 0.5f, 1, 1));
    EXPECT_EQ(system.SizeOf(born), 2.0f);

    Frames(2);  // halfway through its life
    const Particle half = system.Particles()[0];
    EXPECT_EQ(system.ColorOf(half), glm::vec4(0.5f, 0.5f, 0.75f, 0.5f));
    EXPECT_EQ(system.SizeOf(half), 1.0f);
    EXPECT_EQ(half.startColor, glm::vec4(1, 0.5f, 1, 1)) << "the start values stay for the renderer";
}

// The particle is read at half its life, where enabled modules would give half of each value. The
// expected numbers are the default start colour and size, which the test does not set.
TEST_F(OverLifetimeTest, DisabledModulesKeepTheStartValues) {
    auto& system = MakeSystem();
    system.main.startLifetime = 1.0f;
    system.colorOverLifetime = {false, glm::vec4(1), glm::vec4(0)};
    system.sizeOverLifetime = {false, 1.0f, 0.0f};
    system.emission.bursts = {{0.0f, 1}};
    system.Play();
    Frames(3);
    EXPECT_EQ(system.ColorOf(system.Particles()[0]), glm::vec4(1));
    EXPECT_EQ(system.SizeOf(system.Particles()[0]), 1.0f);
}

// Colour and size at an age, read from the start values and the modules (exact in binary: ages are quarters
// of the one-second lifetime).
struct OverLifetimeCase {
    const char* name;
    ColorOverLifetimeModule color;
    SizeOverLifetimeModule size;
    // Must stay below 4: after four steps the particle reaches its one-second lifetime and is
    // gone.
    int framesAfterBirth;
    glm::vec4 expectedColor;
    float expectedSize;
};

class OverLifetimeTableTest : public ParticleFixture, public ::testing::WithParamInterface<OverLifetimeCase> {};

TEST_P(OverLifetimeTableTest, ColourAndSizeAtAnAge) {
    const OverLifetimeCase& c = GetParam();
    auto& system = MakeSystem();
    system.main.startLifetime = 1.0f;
    system.main.startColor = glm::vec4(1, 0.5f, 1, 1);
    system.main.startSize = 2.0f;
    system.colorOverLifetime = c.color;
    system.sizeOverLifetime = c.size;
    system.emission.bursts = {{0.0f, 1}};
    system.Play();
    // The extra frame is the one that emits and leaves the age at 0. The count is asserted before
    // the particle is indexed, so a row with too many frames ends there.
    Frames(1 + c.framesAfterBirth);
    ASSERT_EQ(system.ParticleCount(), 1);
    const Particle p = system.Particles()[0];
    EXPECT_EQ(p.age, 0.25f * static_cast<float>(c.framesAfterBirth));
    EXPECT_EQ(system.ColorOf(p), c.expectedColor);
    EXPECT_EQ(system.SizeOf(p), c.expectedSize);
}

const ColorOverLifetimeModule Fading{true, glm::vec4(1, 1, 1, 1), glm::vec4(0, 1, 0.5f, 0)};
const SizeOverLifetimeModule Shrinking{true, 1.0f, 0.0f};

// AQuarterIn: the colour factor is (0.75, 1, 0.875, 0.75) and the size factor 0.75, applied to the
// start values (1, 0.5, 1, 1) and 2. GrowingFromHalf: halfway from 0.5 to 3 is 1.75, times 2 gives
// 3.5, and the default colour module leaves the colour alone.
INSTANTIATE_TEST_SUITE_P(
    Modules, OverLifetimeTableTest,
    ::testing::Values(
        OverLifetimeCase{"AtBirth", Fading, Shrinking, 0, glm::vec4(1, 0.5f, 1, 1), 2.0f},
        OverLifetimeCase{"AQuarterIn", Fading, Shrinking, 1, glm::vec4(0.75f, 0.5f, 0.875f, 0.75f), 1.5f},
        OverLifetimeCase{"ThreeQuartersIn", Fading, Shrinking, 3, glm::vec4(0.25f, 0.5f, 0.625f, 0.25f), 0.5f},
        OverLifetimeCase{"GrowingFromHalf", {}, {true, 0.5f, 3.0f}, 2, glm::vec4(1, 0.5f, 1, 1), 3.5f},
        OverLifetimeCase{"ColourOnly", Fading, {false, 1.0f, 0.0f}, 2, glm::vec4(0.5f, 0.5f, 0.75f, 0.5f), 2.0f},
        OverLifetimeCase{
            "SizeOnly", {false, glm::vec4(1), glm::vec4(0)}, Shrinking, 2, glm::vec4(1, 0.5f, 1, 1), 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

using SimulationSpaceTest = ParticleFixture;

// Both emitters move after their particle is born. With a start speed of zero, any change in a
// particle's world position can come just from following the emitter.
TEST_F(SimulationSpaceTest, WorldParticlesStayBehindLocalOnesMoveWithTheEmitter) {
    auto& world = MakeSystem("World");
    auto& local = MakeSystem("Local");
    local.main.simulationSpace = SimulationSpace::Local;
    for (auto* s : {&world, &local}) {
        s->main.startSpeed = 0.0f;
        s->emission.bursts = {{0.0f, 1}};
        s->GetTransform().SetPosition({1, 0, 0});
        s->Play();
    }
    Frames(1);
    for (auto* s : {&world, &local}) s->GetTransform().SetPosition({1, 0, 10});
    Frames(1);

    // Passing both systems through SimulationToWorld lets one function serve either space. The w
    // of 1 makes the emitter's translation count for a position.
    const auto worldPosition = [](const ParticleSystem& s) {
        return glm::vec3(s.SimulationToWorld() * glm::vec4(s.Particles()[0].position, 1.0f));
    };
    ExpectNear(worldPosition(world), {1, 0, 0});
    ExpectNear(worldPosition(local), {1, 0, 10});
}

// The emitter is rotated and scaled so that adding world gravity directly to a local velocity
// would show up as a wrong direction and length. At scale 2 the stored local velocity must be
// 4.905 long to come out as 9.81 in the world.
TEST_F(SimulationSpaceTest, LocalParticlesStillFallDownTheWorldYAxis) {
    auto& system = MakeSystem();
    system.main.simulationSpace = SimulationSpace::Local;
    system.main.gravityModifier = 1.0f;
    system.main.startSpeed = 0.0f;
    system.GetTransform().SetEulerAngles({0, 0, 90});
    system.GetTransform().SetLocalScale(glm::vec3(2.0f));
    system.emission.bursts = {{0.0f, 1}};
    system.Play();
    Frames(5);
    // A w of 0 leaves out the translation, since a velocity is a direction and not a point.
    const glm::vec3 velocity = glm::vec3(system.SimulationToWorld() * glm::vec4(system.Particles()[0].velocity, 0.0f));
    ExpectNear(velocity, {0, -9.81f, 0});
}

using DeterminismTest = ParticleFixture;

// Random speeds and a sphere shape make the particles depend on the seed, and the second frame
// lets the drawn velocities act on the positions.
TEST_F(DeterminismTest, TheSameSeedCountGivesTheSameParticles) {
    auto emitOnce = [this](const char* name) {
        auto& system = MakeSystem(name);
        system.shape = {true, EmitterShape::Sphere, 2.0f, 0.0f};
        system.main.startSpeed = MinMaxFloat(1.0f, 5.0f);
        system.emission.bursts = {{0.0f, 20}};
        system.Play();
        Frames(2);
        const ParticleRange particles = system.Particles();
        return std::vector<Particle>(particles.begin(), particles.end());  // as they were then
    };
    const auto first = emitOnce("First");
    const auto second = emitOnce("Second");  // the next seed
    // Sends the count back to where the first system found it, so it has to come before the third
    // system is made. The second system, one seed further on, shows that the seed really matters.
    ParticleSystem::ResetSeedCounter();
    const auto again = emitOnce("Again");

    ASSERT_EQ(first.size(), again.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].position, again[i].position);
        EXPECT_EQ(first[i].velocity, again[i].velocity);
    }
    EXPECT_NE(first[0].position, second[0].position);
}

// Takes the first number after a known seed, seeds again, runs a system that needs many random
// values and draws once more. A single draw by the particles from the shared source would shift
// the sequence and change the number.
TEST_F(DeterminismTest, ParticlesNeverDrawFromTheGameRandomSource) {
    Random::Seed(1234);
    const float expected = Random::Range(0.0f, 1.0f);

    Random::Seed(1234);
    auto& system = MakeSystem();
    system.shape = {true, EmitterShape::Cone, 1.0f, 30.0f};
    system.main.startLifetime = MinMaxFloat(1.0f, 2.0f);
    system.emission.rateOverTime = 40.0f;
    system.Play();
    Frames(8);
    // Without this, a system that emitted nothing would pass the comparison without having drawn a
    // value.
    ASSERT_GT(system.ParticleCount(), 0);
    EXPECT_EQ(Random::Range(0.0f, 1.0f), expected);
}

}  // namespace
}  // namespace engine::particles
