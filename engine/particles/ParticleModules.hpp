// The settings of a particle system, as plain structs the scene loader fills field by field.
// Times are seconds, angles degrees, colours linear rgba in [0, 1].
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/particles/MinMax.hpp"

namespace engine::particles {

enum class SimulationSpace {
    World,  ///< Particles stay where they were emitted when the emitter moves.
    Local,  ///< Particles move with the emitter: positions are in its local space.
};

struct MainModule {
    /// Seconds of one emission cycle; bursts are timed within it.
    float duration = 5.0f;
    /// Starts a new cycle when one ends, until stopped.
    bool looping = true;
    MinMaxFloat startLifetime{5.0f};
    /// Metres per second along the emission direction.
    MinMaxFloat startSpeed{5.0f};
    /// Edge of the particle's quad, metres.
    MinMaxFloat startSize{1.0f};
    MinMaxColor startColor;
    /// Multiple of gravity (9.81 m/s^2 down the world y axis) pulling on every particle.
    float gravityModifier = 0.0f;
    SimulationSpace simulationSpace = SimulationSpace::World;
    /// New particles are not emitted while this many live.
    int maxParticles = 1000;
    /// Starts playing whenever its object becomes active (a wreck's smoke, say).
    bool playOnAwake = false;
};

struct Burst {
    /// Seconds into the cycle.
    float time = 0.0f;
    int count = 0;
};

struct EmissionModule {
    bool enabled = true;
    /// Particles per second, spread evenly over the cycle.
    float rateOverTime = 10.0f;
    /// Particles per metre the emitter travels while playing: a trail behind what moves, nothing while it
    /// stands. A jump of more than TeleportDistance in one frame emits nothing (a move, not travel).
    float rateOverDistance = 0.0f;
    std::vector<Burst> bursts;
};

enum class EmitterShape {
    Sphere,      ///< From inside a ball of `radius`, outwards from its centre.
    Hemisphere,  ///< The forward (+Z) half of the sphere.
    Cone,        ///< From a disc of `radius` facing +Z, spreading up to `angle` off the axis at its rim.
    Box,         ///< From inside a box of `size` centred on the emitter, up to `angle` off +Z.
};

/// Where particles start and which way they fly, in the emitter's space. Disabled: from its origin
/// along its forward axis.
struct ShapeModule {
    bool enabled = true;
    EmitterShape shape = EmitterShape::Cone;
    float radius = 1.0f;
    /// Cone half-angle, degrees in [0, 90).
    float angle = 25.0f;
    /// Edges of the Box shape, metres.
    glm::vec3 size{1.0f};
};

/// Multiplies the start colour, from `start` at birth to `end` at death.
struct ColorOverLifetimeModule {
    bool enabled = false;
    glm::vec4 start{1.0f};
    glm::vec4 end{1.0f};
};

/// Which way the sprites face and how they look.
enum class ParticleAlignment {
    View,    ///< Facing the camera.
    Ground,  ///< Lying flat, facing up: marks left on the ground.
};
enum class ParticleLook {
    Soft,   ///< A round sprite with soft edges: smoke, fire, dust.
    Paper,  ///< A square card that spins and flips as it falls: confetti.
};
enum class ParticleBlend {
    Alpha,     ///< Covers what lies behind by its alpha.
    Additive,  ///< Adds its light to what lies behind: flashes and flames.
};

struct RendererModule {
    ParticleAlignment alignment = ParticleAlignment::View;
    ParticleLook look = ParticleLook::Soft;
    ParticleBlend blend = ParticleBlend::Alpha;
    /// Degrees per second a particle turns about its facing axis (drawn per particle).
    MinMaxFloat spin{0.0f};
};

/// Multiplies the start size, from `start` at birth to `end` at death.
struct SizeOverLifetimeModule {
    bool enabled = false;
    float start = 1.0f;
    float end = 1.0f;
};

}  // namespace engine::particles
