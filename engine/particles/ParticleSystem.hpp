// Particle systems: short CPU-simulated effects (shell hits, tank hits, confetti). The system emits
// by its settings while playing and advances its particles in Update by the frame's scaled time; a
// system that neither plays nor shows particles leaves the Update pass until Play. A renderer draws
// Particles() as camera-facing quads, coloured and sized by ColorOf and SizeOf. Each system draws from its own random
// source, seeded from a count of the systems made, so effects are repeatable and leave the game's random sequence
// alone.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/assets/TypeDescriptor.hpp"
#include "engine/core/Component.hpp"
#include "engine/particles/Particle.hpp"
#include "engine/particles/ParticleModules.hpp"
#include "engine/particles/ParticleRandom.hpp"
#include "engine/particles/ParticleRange.hpp"

namespace engine {
class SceneObject;
}

namespace engine::particles {

class ParticleSystem final : public Component {
    // First, beside the component's own fields, with the rest of the state every update reads: a hook pass
    // asks for the component's first line early, and what its prefetch reads is found from here (see
    // PrefetchHookData). The two hold the same particles.
    std::vector<ParticleLife> _lives;
    std::vector<ParticleBody> _bodies;
    // Its object's, known from OnEnable on: found here, the prefetch need not wait for the object.
    const Transform* _transform = nullptr;
    // Every particle but the newborn has zero velocity and spin and has taken a step under the zero
    // `_stillGravity`: another step under the same zero (to the bit: signed zeros add differently)
    // changes none of them, so ageing needs to move only the newborn.
    bool _still = false;
    glm::vec3 _stillGravity{0.0f};
    bool _playing = false;
    float _cycleTime = 0.0f;
    float _emissionDebt = 0.0f;  // fractional particles owed by the rate over time
    float _distanceDebt = 0.0f;  // and by the rate over distance
    std::optional<glm::vec3> _lastEmitterPosition;

public:
    /// Stored as one object per module ("Main", "Emission", "Shape", "ColorOverLifetime",
    /// "SizeOverLifetime", "Renderer"); see ParticleFieldCodecs.hpp.
    static void Describe(assets::TypeDescriptor<ParticleSystem>& d);

    // Read by every update, so first (see PrefetchHookData); the others are read when it spawns.
    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;
    RendererModule renderer;

    /// Beyond this many metres in one frame the emitter has been moved, not travelled: no trail.
    static constexpr float TeleportDistance = 10.0f;

    /// Starts emitting from the start of a cycle; a system already playing goes on undisturbed.
    /// With children, every particle system on the descendant objects (inactive ones too) plays.
    void Play(bool withChildren = true);
    /// Stops emitting; live particles play out their lifetimes.
    void Stop(bool withChildren = true);
    /// Removes every live particle now.
    void Clear(bool withChildren = true);

    /// Emitting (a non-looping system stops by itself at the end of its cycle).
    bool IsPlaying() const { return _playing; }
    /// Emitting or still showing particles (with children: any system below counts).
    bool IsAlive(bool withChildren = true) const;
    int ParticleCount() const { return static_cast<int>(_lives.size()); }
    ParticleRange Particles() const { return {_lives, _bodies}; }
    /// A particle's colour now: its start colour times the colour over lifetime at its age.
    glm::vec4 ColorOf(const Particle& particle) const;
    /// A particle's quad edge now, metres: its start size times the size over lifetime at its age.
    float SizeOf(const Particle& particle) const;
    /// Carries particle positions to world space: identity when simulating in world space.
    glm::mat4 SimulationToWorld() const;
    /// Seconds into the current cycle.
    float CycleTime() const { return _cycleTime; }

    /// The seed the system's random source started from.
    std::uint64_t Seed() const { return _seed; }
    /// Restarts the seed count, so the next systems made repeat earlier runs; for tests.
    static void ResetSeedCounter();

    void OnEnable() override;
    void Update() override;

private:
    friend class engine::SceneObject;
    ParticleSystem();

    /// The update's data: not the object, which the update does not visit (see Emitter).
    void PrefetchHookData() const override;
    /// Its object's transform, without a visit to the object once enabled.
    const Transform& Emitter() const { return _transform ? *_transform : GetTransform(); }

    /// This system, or it and every system below it.
    std::vector<ParticleSystem*> Family(bool withChildren);
    void AgeParticles(float deltaTime);
    void Emit(float deltaTime);
    void EmitOverDistance();
    bool EmitsOverDistance() const;
    void FireBursts(float from, float to, bool includeEnd);
    void Spawn(int count);
    void DropDead();

    std::uint64_t _seed;
    ParticleRandom _random;
};

}  // namespace engine::particles
