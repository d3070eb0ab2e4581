// Particles that neither fly nor fall nor spin (track marks) are aged without being moved: these pin that
// such a system ages, drops and draws to the bit what stepping every particle every frame gives, signed
// zeros included, and that it is stepped again as soon as anything would move.
#include <gtest/gtest.h>

#include <glm/gtx/string_cast.hpp>
#include <string>
#include <vector>

#include "tests/engine/particles/ParticleFixture.hpp"
#include "tests/support/SameBits.hpp"

namespace engine::particles {
namespace {

using barrage::testing::SameBits;

// Every live particle stepped every frame: what the system must match.
class SteppedEveryFrame {
public:
    void Step(float dt, const glm::vec3& gravity) {
        std::vector<Particle> kept;
        for (Particle p : _particles) {
            p.age += dt;
            if (p.age >= p.lifetime) continue;
            p.rotation += p.spin * dt;
            p.velocity += gravity * dt;
            p.position += p.velocity * dt;
            kept.push_back(p);
        }
        _particles = kept;
    }

    // The system's particles past the ones known here were born this frame.
    void TakeNewborn(const ParticleSystem& system) {
        for (std::size_t i = _particles.size(); i < system.Particles().size(); ++i)
            _particles.push_back(system.Particles()[i]);
    }

    const std::vector<Particle>& Particles() const { return _particles; }

private:
    std::vector<Particle> _particles;
};

void ExpectSameBits(const ParticleSystem& system, const SteppedEveryFrame& reference, const std::string& when) {
    ASSERT_EQ(system.Particles().size(), reference.Particles().size()) << when;
    for (std::size_t i = 0; i < reference.Particles().size(); ++i) {
        const Particle a = system.Particles()[i];
        const Particle& e = reference.Particles()[i];
        const std::string which = when + ", particle " + std::to_string(i);
        EXPECT_TRUE(SameBits(a.position, e.position))
            << which << ": " << glm::to_string(a.position) << " vs " << glm::to_string(e.position);
        EXPECT_TRUE(SameBits(a.velocity, e.velocity))
            << which << ": " << glm::to_string(a.velocity) << " vs " << glm::to_string(e.velocity);
        EXPECT_TRUE(SameBits(a.age, e.age)) << which << ": " << a.age << " vs " << e.age;
        EXPECT_TRUE(SameBits(a.lifetime, e.lifetime)) << which;
        EXPECT_TRUE(SameBits(a.rotation, e.rotation)) << which << ": " << a.rotation << " vs " << e.rotation;
        EXPECT_TRUE(SameBits(system.ColorOf(a), system.ColorOf(e))) << which;
        EXPECT_TRUE(SameBits(system.SizeOf(a), system.SizeOf(e))) << which;
    }
}

struct StillCase {
    const char* name;
    MinMaxFloat lifetime;
    SimulationSpace space = SimulationSpace::World;
    // Driven along x, emitting by distance; else emitting by time.
    bool driven = false;
    // The emitter turns about every axis each frame.
    bool turning = false;
    // Gravity pulls between these frames: every particle then moves, the still ones too.
    int gravityFrom = -1;
    int gravityTo = -1;
    MinMaxFloat spin{0.0f};
};

class StillParticlesTest : public ParticleFixture, public ::testing::WithParamInterface<StillCase> {};

TEST_P(StillParticlesTest, AgeDropAndDrawAsIfSteppedEveryFrame) {
    const StillCase& c = GetParam();
    auto& system = MakeSystem();
    // A flat box facing backwards: zero heights, and directions whose zero speed gives signed zeros.
    system.shape = {true, EmitterShape::Box, 1.0f, 40.0f, glm::vec3(3.0f, 0.0f, 2.0f)};
    system.GetTransform().SetEulerAngles({0, 180, 0});
    system.main.startSpeed = 0.0f;
    system.main.startLifetime = c.lifetime;
    system.main.startSize = MinMaxFloat(0.5f, 1.0f);
    system.main.simulationSpace = c.space;
    system.main.maxParticles = 60;
    system.colorOverLifetime = {true, glm::vec4(1.0f), glm::vec4(0.2f, 0.3f, 0.4f, 0.0f)};
    system.sizeOverLifetime = {true, 1.0f, 0.25f};
    system.renderer.spin = c.spin;
    system.emission.rateOverTime = c.driven ? 0.0f : 9.0f;
    system.emission.rateOverDistance = c.driven ? 1.4f : 0.0f;
    system.Play();

    // Uneven frame times, so ages are not multiples of one frame.
    const float frameTimes[] = {1.0f / 60.0f, 1.0f / 30.0f, 0.05f, 0.0123f, 1.0f / 60.0f};
    SteppedEveryFrame reference;
    for (int frame = 0; frame < 240; ++frame) {
        const float dt = frameTimes[frame % std::size(frameTimes)];
        system.main.gravityModifier = frame >= c.gravityFrom && frame < c.gravityTo ? 0.5f : 0.0f;
        if (c.driven) system.GetTransform().SetPosition({0.3f * static_cast<float>(frame), 0.0f, 0.0f});
        if (c.turning) system.GetTransform().SetEulerAngles(glm::vec3(37.0f * static_cast<float>(frame)));
        glm::vec3 gravity(0.0f, -9.81f * system.main.gravityModifier, 0.0f);
        if (c.space == SimulationSpace::Local)
            gravity = glm::vec3(system.GetTransform().WorldToLocalMatrix() * glm::vec4(gravity, 0.0f));

        reference.Step(dt, gravity);
        Frames(1, dt);
        reference.TakeNewborn(system);
        ExpectSameBits(system, reference, "frame " + std::to_string(frame));
        if (HasFailure()) return;
    }
    EXPECT_GT(system.ParticleCount(), 5) << "the run keeps particles alive";
}

INSTANTIATE_TEST_SUITE_P(
    Marks, StillParticlesTest,
    ::testing::Values(StillCase{"OneLifetimeDiesInBirthOrder", MinMaxFloat(1.5f)},
                      StillCase{"LifetimeRangeDiesOutOfOrder", MinMaxFloat(0.5f, 2.0f)},
                      StillCase{"DrivenTrail", MinMaxFloat(1.5f), SimulationSpace::World, true},
                      StillCase{"GravityForAWhile", MinMaxFloat(1.5f), SimulationSpace::World, false, false, 100, 130},
                      StillCase{"LocalOnATurningEmitter", MinMaxFloat(1.5f), SimulationSpace::Local, false, true},
                      StillCase{"Spinning", MinMaxFloat(1.5f), SimulationSpace::World, false, false, -1, -1,
                                MinMaxFloat(-90.0f, 90.0f)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::particles
