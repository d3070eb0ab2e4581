// The effect settings the level art relies on: palettes, emission per metre travelled, playing when
// activated, the box emitter, spin, and how these are read from data.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "engine/assets/FieldTable.hpp"
#include "engine/assets/TypeDescriptor.hpp"
#include "engine/core/Errors.hpp"
#include "engine/particles/EmitterShapes.hpp"
#include "tests/engine/particles/ParticleFixture.hpp"

namespace engine::particles {
namespace {

using nlohmann::json;

// Loads stored values through the system's own field table. Describe has to run first, since it
// fills the table that ReadAll looks fields up in. The root "$" gives error places such as
// "$.Main.startColor", and a DataError passes on to the caller.
void ReadStored(ParticleSystem& system, const json& values) {
    assets::FieldTable fields;
    assets::TypeDescriptor<ParticleSystem> descriptor(fields);
    ParticleSystem::Describe(descriptor);
    assets::ReadContext context("effect.json", "$");
    fields.ReadAll(&system, values, context);
}

using PaletteTest = ParticleFixture;

// With 200 particles over four colours, a colour missing by chance is practically ruled out, and
// the fixture's fresh seed count makes the draws repeat from run to run.
TEST_F(PaletteTest, EveryParticleTakesOneOfThePaletteColoursAndEachColourTurnsUp) {
    auto& system = MakeSystem();
    const std::vector<glm::vec4> palette = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
    system.main.startColor.palette = palette;
    system.emission.bursts = {{0.0f, 200}};
    system.Play();
    Frames(1);
    std::set<int> seen;
    for (const Particle& p : system.Particles()) {
        // Exact comparison is intended: a particle must carry an unmodified palette entry, so even
        // a slight mix of two entries matches none and ends the test.
        const auto it = std::find(palette.begin(), palette.end(), p.startColor);
        ASSERT_NE(it, palette.end()) << "a blend, not a palette colour";
        seen.insert(static_cast<int>(it - palette.begin()));
    }
    EXPECT_EQ(seen.size(), palette.size());
}

// Draw takes a number from 0 to 1, both included. With two colours, 0.49 scales to 0.98 and picks
// index 0, while 0.5 scales to 1. The top value 1.0 scales to 2, one past the end, and has to give
// the last colour.
TEST_F(PaletteTest, TheTopOfTheDrawRangeStaysInsideThePalette) {
    MinMaxColor colours;
    colours.palette = {{1, 0, 0, 1}, {0, 1, 0, 1}};
    EXPECT_EQ(colours.Draw(0.0f), colours.palette[0]);
    EXPECT_EQ(colours.Draw(0.49f), colours.palette[0]);
    EXPECT_EQ(colours.Draw(0.5f), colours.palette[1]);
    EXPECT_EQ(colours.Draw(1.0f), colours.palette[1]);
}

class DistanceEmissionTest : public ParticleFixture {
protected:
    // A playing emitter that leaves two particles per metre. MakeSystem has set the rate over time
    // to zero and lifetimes to 100 s, so the count depends on distance alone and does not shrink
    // during a test.
    ParticleSystem& Trail() {
        auto& system = MakeSystem();
        system.main.looping = true;
        system.emission.rateOverDistance = 2.0f;
        system.Play();
        return system;
    }
};

TEST_F(DistanceEmissionTest, EmitsPerMetreTravelledSpreadAlongTheWayAndNothingStandingStill) {
    auto& trail = Trail();
    Frames(3);
    EXPECT_EQ(trail.ParticleCount(), 0) << "a still emitter leaves no trail";

    // Four metres at two per metre make eight particles; evenly spaced they stand half a metre
    // apart, from just past the old position up to the new one.
    trail.GetTransform().SetPosition({0, 0, 4});
    Frames(1);
    ASSERT_EQ(trail.ParticleCount(), 8);
    std::set<float> along;
    // The set drops equal positions, so a size of eight proves that no two particles share a spot;
    // its first and last entries are the nearest and farthest.
    for (const Particle& p : trail.Particles()) along.insert(p.position.z);
    EXPECT_EQ(along.size(), 8u) << "spread along the four metres, not bunched at the end";
    EXPECT_GT(*along.begin(), 0.0f);
    EXPECT_FLOAT_EQ(*along.rbegin(), 4.0f);

    // This step of 0.3 m is worth 0.6 of a particle and the next one another 0.6. Only their sum
    // of 1.2 completes the ninth.
    trail.GetTransform().SetPosition({0, 0, 4.3f});
    Frames(1);
    trail.GetTransform().SetPosition({0, 0, 4.6f});
    Frames(1);
    EXPECT_EQ(trail.ParticleCount(), 9) << "fractions of a particle carry over between frames";
}

// The emitter's own local position stays the same throughout; only the parent moves. Distance
// taken from local coordinates would emit nothing, and distance that ignored the scale would come
// out half as long.
TEST_F(DistanceEmissionTest, TheWayCountsInTheWorldUnderAMovingTurningScaledParent) {
    SceneObject& tank = scene.CreateObject("Tank");
    tank.GetTransform().SetLocalScale(glm::vec3(2.0f));
    auto& trail = MakeSystem("Track", &tank.GetTransform());
    trail.GetTransform().SetLocalPosition({1, 0, 0});  // two metres out in the world
    trail.main.looping = true;
    trail.emission.rateOverDistance = 10.0f;
    trail.Play();
    Frames(1);

    // A quarter turn carries the emitter along a chord of 2 * sqrt(2) metres: 28 particles, the
    // last where the emitter stands.
    tank.GetTransform().SetEulerAngles({0, 90, 0});
    // The chord is about 2.83 m, worth 28.3 particles at ten per metre: 28 appear and the fraction
    // is kept.
    Frames(1);
    ASSERT_EQ(trail.ParticleCount(), 28);
    const glm::vec3 last = trail.Particles().back().position;
    // Turning 90 degrees about y carries the point two metres out on +x to -z.
    EXPECT_NEAR(last.x, 0.0f, 1e-5f);
    EXPECT_NEAR(last.z, -2.0f, 1e-5f);

    // Driving three metres carries it three metres: 30 more.
    tank.GetTransform().Translate({0, 0, 3}, Space::World);
    Frames(1);
    // The 30 new particles join the 28, and the leftover 0.28 is too small to add another.
    EXPECT_EQ(trail.ParticleCount(), 58);
}

TEST_F(DistanceEmissionTest, AJumpBeyondTheTeleportDistanceOrBeforePlayLeavesNoTrail) {
    auto& trail = Trail();
    Frames(1);
    // One metre over the limit makes the move a jump. Counted as travel at two per metre, it would
    // leave a long row of particles.
    trail.GetTransform().SetPosition({0, 0, ParticleSystem::TeleportDistance + 1.0f});
    Frames(1);
    EXPECT_EQ(trail.ParticleCount(), 0);

    trail.Stop();
    trail.GetTransform().SetPosition({0, 0, 0});
    Frames(1);
    trail.Play();
    Frames(1);
    EXPECT_EQ(trail.ParticleCount(), 0) << "the way travelled while stopped does not count";
}

using PlayOnAwakeTest = ParticleFixture;

TEST_F(PlayOnAwakeTest, PlaysWhenItsObjectIsActivatedAndNotOtherwise) {
    SceneObject& wreck = scene.CreateObject("Wreck");
    // The parent is inactive before the systems are added, so playOnAwake is already set when they
    // first become active.
    wreck.SetActive(false);
    auto& smoke = MakeSystem("Smoke", &wreck.GetTransform());
    smoke.main.playOnAwake = true;
    auto& quiet = MakeSystem("Quiet", &wreck.GetTransform());
    Frames(2);
    EXPECT_FALSE(smoke.IsPlaying());

    wreck.SetActive(true);
    // No frame runs between activation and this check: the system has to start within SetActive
    // itself.
    EXPECT_TRUE(smoke.IsPlaying());
    EXPECT_FALSE(quiet.IsPlaying());
}

// Size holds full edge lengths around a centre at the origin, so 10 by 2 by 4 limits points to 5,
// 1 and 2 either way. The angle is measured from forward, +z: a unit direction within 30 degrees
// has z of at least cos 30, about 0.866.
TEST(BoxShapeTest, PointsLieInsideTheBoxAndFlyWithinTheConeAroundForward) {
    ShapeModule shape;
    shape.shape = EmitterShape::Box;
    shape.size = {10.0f, 2.0f, 4.0f};
    shape.angle = 30.0f;
    ParticleRandom random(7);
    // Starting both corners at the origin is enough, since the box surrounds it and the points can
    // only widen the range.
    glm::vec3 low(0.0f), high(0.0f);
    for (int i = 0; i < 500; ++i) {
        const EmissionPoint point = SampleShape(shape, random);
        low = glm::min(low, point.position);
        high = glm::max(high, point.position);
        ASSERT_LE(glm::abs(point.position.x), 5.0f);
        ASSERT_LE(glm::abs(point.position.y), 1.0f);
        ASSERT_LE(glm::abs(point.position.z), 2.0f);
        ASSERT_GE(point.direction.z, std::cos(glm::radians(30.0f)) - 1e-5f);
    }
    EXPECT_LT(low.x, -4.0f) << "the box is filled, not a point";
    EXPECT_GT(high.x, 4.0f);
}

using SpinTest = ParticleFixture;

TEST_F(SpinTest, SpinningParticlesTurnAtTheirDrawnRateOthersDoNotTurn) {
    auto& paper = MakeSystem("Paper");
    // Equal bounds fix the drawn rate at 90 degrees per second, which makes the turn predictable.
    paper.renderer.spin = {90.0f, 90.0f};
    paper.emission.bursts = {{0.0f, 3}};
    auto& smoke = MakeSystem("Smoke");
    smoke.emission.bursts = {{0.0f, 3}};
    paper.Play();
    smoke.Play();
    Frames(1);
    // Angles are noted in the birth frame and only differences compared, so the starting angle
    // does not matter. Matching by index works because no particle dies in these three frames.
    std::vector<float> start;
    for (const Particle& p : paper.Particles()) start.push_back(p.rotation);
    Frames(2);  // half a second at 90 degrees per second
    for (std::size_t i = 0; i < start.size(); ++i)
        EXPECT_NEAR(paper.Particles()[i].rotation - start[i], glm::radians(45.0f), 1e-5f);
    // These keep the default spin, and the exact zero shows they have neither a starting angle nor
    // a turn.
    for (const Particle& p : smoke.Particles()) EXPECT_EQ(p.rotation, 0.0f);
}

using LookDataTest = ParticleFixture;

TEST_F(LookDataTest, TheNewSettingsAreReadFromData) {
    auto& system = MakeSystem();
    // One read covers four modules. Keys are the stored names, enums are given as text, and whole
    // numbers are accepted for float fields such as size.
    ReadStored(
        system,
        {{"Main", {{"playOnAwake", true}, {"startColor", {{"palette", {{1, 0, 0, 1}, {0, 0, 1, 1}}}}}}},
         {"Emission", {{"rateOverDistance", 3.5}}},
         {"Shape", {{"shape", "Box"}, {"size", {4, 5, 6}}}},
         {"Renderer",
          {{"alignment", "Ground"}, {"look", "Paper"}, {"blend", "Additive"}, {"spin", {{"min", -10}, {"max", 20}}}}}});
    EXPECT_TRUE(system.main.playOnAwake);
    EXPECT_EQ(system.main.startColor.palette.size(), 2u);
    EXPECT_EQ(system.emission.rateOverDistance, 3.5f);
    EXPECT_EQ(system.shape.shape, EmitterShape::Box);
    EXPECT_EQ(system.shape.size, glm::vec3(4, 5, 6));
    EXPECT_EQ(system.renderer.alignment, ParticleAlignment::Ground);
    EXPECT_EQ(system.renderer.look, ParticleLook::Paper);
    EXPECT_EQ(system.renderer.blend, ParticleBlend::Additive);
    EXPECT_EQ(system.renderer.spin.min, -10.0f);
}

// The place is a path that must occur somewhere in the message; the rest of the wording is left
// open.
struct RefusalCase {
    const char* name;
    json stored;
    const char* place;
};

// WithParamInterface adds the parameter to a fixture that already derives from Test; TestWithParam
// would bring in a second Test base.
class LookRefusalTest : public ParticleFixture, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(LookRefusalTest, BadValuesAreRefusedNamingTheirPlace) {
    auto& system = MakeSystem();
    try {
        ReadStored(system, GetParam().stored);
        // Reached only if the bad value was accepted. Without it, a read that throws nothing would
        // pass the test.
        FAIL() << "accepted";
    } catch (const DataError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().place), std::string::npos) << error.what();
    }
}

// The place names the smallest part at fault. An empty palette is wrong by itself, so the path
// ends at the palette; a palette beside min is a conflict between two fields, so the path ends at
// startColor, which holds both. An unknown field is reported at its module.
INSTANTIATE_TEST_SUITE_P(
    Cases, LookRefusalTest,
    ::testing::Values(
        RefusalCase{
            "EmptyPalette", {{"Main", {{"startColor", {{"palette", json::array()}}}}}}, "$.Main.startColor.palette"},
        RefusalCase{"PaletteBesideMinMax",
                    {{"Main", {{"startColor", {{"palette", {{1, 0, 0, 1}}}, {"min", {1, 1, 1, 1}}}}}}},
                    "$.Main.startColor"},
        RefusalCase{"UnknownAlignment", {{"Renderer", {{"alignment", "Sideways"}}}}, "$.Renderer.alignment"},
        RefusalCase{"UnknownRendererField", {{"Renderer", {{"glow", true}}}}, "$.Renderer"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::particles
