// A system that neither plays nor shows particles leaves the per-frame pass until Play: these pin that
// sleeping changes nothing a system answers, draws or emits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/particles/ParticleFixture.hpp"

namespace engine::particles {
namespace {

void ExpectSameParticles(const ParticleSystem& actual, const ParticleSystem& expected, const std::string& when) {
    ASSERT_EQ(actual.ParticleCount(), expected.ParticleCount()) << when;
    EXPECT_EQ(actual.IsPlaying(), expected.IsPlaying()) << when;
    EXPECT_EQ(actual.IsAlive(), expected.IsAlive()) << when;
    EXPECT_EQ(actual.CycleTime(), expected.CycleTime()) << when;
    for (std::size_t i = 0; i < actual.Particles().size(); ++i) {
        const Particle a = actual.Particles()[i];
        const Particle e = expected.Particles()[i];
        EXPECT_EQ(a.position, e.position) << when << ", particle " << i;
        EXPECT_EQ(a.velocity, e.velocity) << when << ", particle " << i;
        EXPECT_EQ(actual.ColorOf(a), expected.ColorOf(e)) << when << ", particle " << i;
        EXPECT_EQ(actual.SizeOf(a), expected.SizeOf(e)) << when << ", particle " << i;
        EXPECT_EQ(a.age, e.age) << when << ", particle " << i;
        EXPECT_EQ(a.lifetime, e.lifetime) << when << ", particle " << i;
    }
}

class ParticleSleepTest : public ParticleFixture {
protected:
    // A one-second puff with random lifetimes, speeds, sizes and directions: every particle draws.
    ParticleSystem& Puff(const char* name) {
        ParticleSystem::ResetSeedCounter();
        auto& system = MakeSystem(name);
        system.shape = {true, EmitterShape::Sphere, 2.0f, 0.0f};
        system.main.duration = 1.0f;
        system.main.looping = false;
        system.main.startLifetime = MinMaxFloat(0.5f, 1.5f);
        system.main.startSpeed = MinMaxFloat(1.0f, 5.0f);
        system.main.startSize = MinMaxFloat(0.2f, 0.8f);
        system.colorOverLifetime = {true, glm::vec4(1.0f), glm::vec4(1.0f, 0.5f, 0.2f, 0.0f)};
        system.emission.rateOverTime = 12.0f;
        system.emission.bursts = {{0.0f, 5}};
        return system;
    }
};

TEST_F(ParticleSleepTest, ASleepingSystemPlaysLikeOneThatNeverSlept) {
    auto& sleeper = Puff("Sleeper");
    auto& awake = Puff("Awake");  // the same seed
    // Emitting by distance keeps a system in the pass while stopped; standing still, it emits nothing.
    awake.emission.rateOverDistance = 1.0f;
    ASSERT_EQ(sleeper.Seed(), awake.Seed());

    auto play = [&](int frames, const std::string& when) {
        sleeper.Play();
        awake.Play();
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            ExpectSameParticles(sleeper, awake, when + ", frame " + std::to_string(i));
        }
    };
    Frames(4);
    play(12, "first play");  // the cycle ends and every particle dies: it sleeps again
    EXPECT_FALSE(sleeper.IsAlive());
    Frames(5);
    play(12, "second play");
}

// Played by a component's Update, a system emits in the same frame when it comes later in the pass,
// as a system that was never taken out of the pass does.
class PlayOnUpdate : public Component {
public:
    ParticleSystem* target = nullptr;
    void Update() override {
        if (target) target->Play();
        target = nullptr;
    }
};

struct PlayedFromThePass {
    const char* name;
    bool playerFirst;
    int particlesThatFrame;
};

class PlayedFromThePassTest : public ParticleFixture, public ::testing::WithParamInterface<PlayedFromThePass> {};

TEST_P(PlayedFromThePassTest, EmitsWhenThePassReachesTheSystem) {
    const PlayedFromThePass& c = GetParam();
    PlayOnUpdate* player = c.playerFirst ? &scene.CreateObject("Player").AddComponent<PlayOnUpdate>() : nullptr;
    auto& system = MakeSystem();
    system.emission.bursts = {{0.0f, 7}};
    if (!player) player = &scene.CreateObject("Player").AddComponent<PlayOnUpdate>();
    Frames(3);

    player->target = &system;
    Frames(1);
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_EQ(system.ParticleCount(), c.particlesThatFrame);
    Frames(1);
    EXPECT_EQ(system.ParticleCount(), 7);
}

INSTANTIATE_TEST_SUITE_P(PlayerBeforeOrAfter, PlayedFromThePassTest,
                         ::testing::Values(PlayedFromThePass{"PlayedAheadOfTheSystem", true, 7},
                                           PlayedFromThePass{"PlayedAfterTheSystem", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleSleepTest, AReactivatedObjectPlaysOnAwakeAgainAfterItsSystemSlept) {
    SceneObject& wreck = scene.CreateObject("Wreck");
    wreck.SetActive(false);
    auto& smoke = MakeSystem("Smoke", &wreck.GetTransform());
    smoke.main.playOnAwake = true;
    smoke.main.looping = false;
    smoke.main.duration = 0.5f;
    smoke.main.startLifetime = 0.5f;
    smoke.emission.bursts = {{0.0f, 4}};

    wreck.SetActive(true);
    Frames(1);
    EXPECT_EQ(smoke.ParticleCount(), 4);
    Frames(6);
    EXPECT_FALSE(smoke.IsAlive()) << "played out: asleep";

    wreck.SetActive(false);
    Frames(2);
    wreck.SetActive(true);
    EXPECT_TRUE(smoke.IsPlaying());
    Frames(1);
    EXPECT_EQ(smoke.ParticleCount(), 4);
}

TEST_F(ParticleSleepTest, PlayingAParentWakesTheSleepingSystemsBelowIt) {
    auto& parent = MakeSystem("Blast");
    auto& child = MakeSystem("Smoke", &parent.GetTransform());
    child.emission.bursts = {{0.0f, 3}};
    Frames(3);
    EXPECT_FALSE(child.IsAlive());

    parent.Play();
    Frames(1);
    ASSERT_EQ(child.ParticleCount(), 3);
    EXPECT_EQ(child.Particles().front().age, 0.0f);
    Frames(1);
    EXPECT_EQ(child.Particles().front().age, FrameTime) << "and it ages from then on";
}

}  // namespace
}  // namespace engine::particles
