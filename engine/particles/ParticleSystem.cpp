#include "engine/particles/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/constants.hpp>
#include <utility>

#include "engine/core/Prefetch.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/particles/EmitterShapes.hpp"

namespace engine::particles {
namespace {

constexpr float Gravity = 9.81f;
constexpr int MaxCyclesPerFrame = 1000;

// One frame of a particle's flight.
void Move(ParticleBody& p, const glm::vec3& gravity, float dt) {
    p.rotation += p.spin * dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
}

bool IsStill(const ParticleBody& p) {
    return p.velocity == glm::vec3(0.0f) && p.spin == 0.0f;
}

// How far through its life a particle is, from 0 at birth to 1 at death: where the over-lifetime
// modules read their curves.
float LifeFraction(const ParticleLife& p) {
    return std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
}

// A start value scaled by an over-lifetime module's curve at the particle's age, when it is enabled.
template <class Module, class Value>
Value OverLifetime(const Module& module, const Value& start, const ParticleLife& p) {
    return module.enabled ? start * glm::mix(module.start, module.end, LifeFraction(p)) : start;
}

bool SameBits(const glm::vec3& a, const glm::vec3& b) {
    return std::memcmp(&a, &b, sizeof(glm::vec3)) == 0;
}

std::uint64_t& SeedCounter() {
    static std::uint64_t counter = 0;
    return counter;
}

}  // namespace

ParticleSystem::ParticleSystem() : _seed(++SeedCounter()), _random(_seed) {}

void ParticleSystem::ResetSeedCounter() {
    SeedCounter() = 0;
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    if (!withChildren) return {this};
    return GetObject().GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* system : Family(withChildren)) {
        if (system->_playing) continue;
        system->_playing = true;
        system->_cycleTime = 0.0f;
        system->_emissionDebt = 0.0f;
        system->ResumeUpdate();
    }
}

void ParticleSystem::Stop(bool withChildren) {
    for (ParticleSystem* system : Family(withChildren)) system->_playing = false;
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* system : Family(withChildren)) {
        system->_lives.clear();
        system->_bodies.clear();
    }
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    auto alive = [](const ParticleSystem* s) { return s->_playing || !s->_lives.empty(); };
    if (!withChildren) return alive(this);
    const auto family = GetObject().GetComponentsInChildren<ParticleSystem>(true);
    return std::any_of(family.begin(), family.end(), alive);
}

glm::mat4 ParticleSystem::SimulationToWorld() const {
    return main.simulationSpace == SimulationSpace::Local ? GetTransform().LocalToWorldMatrix() : glm::mat4(1.0f);
}

void ParticleSystem::OnEnable() {
    _transform = &GetTransform();
    _lastEmitterPosition.reset();
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::Update() {
    const float dt = Time::DeltaTime();
    if (!(dt > 0.0f)) return;
    // Older particles move first; the ones born this frame start at age 0 where they were emitted.
    AgeParticles(dt);
    if (_playing) Emit(dt);
    EmitOverDistance();
    // Idle until played: its updates would change nothing. One that emits by distance keeps its place up to
    // date while stopped, since the way travelled counts from the frame before Play.
    if (!_playing && _lives.empty() && !EmitsOverDistance()) SuspendUpdate();
}

bool ParticleSystem::EmitsOverDistance() const {
    return emission.enabled && emission.rateOverDistance > 0.0f;
}

void ParticleSystem::PrefetchHookData() const {
    // An update reads the system's state and settings up to its emission (the rest when it spawns), its
    // particles' lives (the first few lines: the rest follow in order), the bodies unless none moves, and
    // its transform.
    PrefetchBytes(this, static_cast<std::size_t>(reinterpret_cast<const char*>(&emission + 1) -
                                                 reinterpret_cast<const char*>(this)));
    PrefetchBytes(_lives.data(), std::min(_lives.size() * sizeof(ParticleLife), 4 * CacheLineBytes));
    if (!_still) PrefetchBytes(_bodies.data(), std::min(_bodies.size() * sizeof(ParticleBody), 4 * CacheLineBytes));
    if (_transform) PrefetchBytes(_transform, sizeof(Transform));
}

void ParticleSystem::EmitOverDistance() {
    // Most systems emit by time only: they need not read their world position every frame.
    if (!EmitsOverDistance()) {
        _lastEmitterPosition.reset();
        return;
    }
    // Read without caching the emitter's matrix, so that a move of its parent (a tank driving) need not
    // walk down to mark it changed again.
    const glm::vec3 now = Emitter().PositionUncached();
    const std::optional<glm::vec3> before = std::exchange(_lastEmitterPosition, now);
    if (!_playing || !before) return;
    const float travelled = glm::distance(*before, now);
    if (!(travelled <= TeleportDistance)) return;
    _distanceDebt += emission.rateOverDistance * travelled;
    const float whole = std::floor(_distanceDebt);
    _distanceDebt -= whole;
    const std::size_t first = _bodies.size();
    Spawn(static_cast<int>(std::min(whole, static_cast<float>(std::max(main.maxParticles, 0)))));
    if (main.simulationSpace != SimulationSpace::World) return;
    // Spread along the way travelled this frame, so a fast emitter leaves an even trail, not clumps.
    const std::size_t count = _bodies.size() - first;
    for (std::size_t i = 0; i < count; ++i) {
        const float along = static_cast<float>(i + 1) / static_cast<float>(count);
        _bodies[first + i].position += glm::mix(*before, now, along) - now;
    }
}

void ParticleSystem::AgeParticles(float dt) {
    if (_lives.empty()) return;
    glm::vec3 gravity(0.0f, -Gravity * main.gravityModifier, 0.0f);
    // In local space gravity still pulls down the world's y axis, whatever the emitter's pose.
    if (main.simulationSpace == SimulationSpace::Local)
        gravity = glm::vec3(GetTransform().WorldToLocalMatrix() * glm::vec4(gravity, 0.0f));
    // The newborn are at the back, still at age 0: a step adds a frame time above 0, spawns append and
    // dropping the dead keeps the order.
    std::size_t firstNewborn = _lives.size();
    while (firstNewborn > 0 && _lives[firstNewborn - 1].age == 0.0f) --firstNewborn;
    bool anyDead = false;
    for (ParticleLife& life : _lives) {
        life.age += dt;
        anyDead |= life.age >= life.lifetime;
    }
    // Marks that never move (track marks) only grow old: of them only the newborn take their first step.
    // (_still holds only after a step under zero gravity, so the same bits are zero gravity again.)
    const std::size_t firstMoving = _still && SameBits(gravity, _stillGravity) ? firstNewborn : 0;
    bool still = gravity == glm::vec3(0.0f);
    for (std::size_t i = firstMoving; i < _bodies.size(); ++i) {
        Move(_bodies[i], gravity, dt);
        still = still && IsStill(_bodies[i]);
    }
    _still = still;
    _stillGravity = gravity;
    if (anyDead) DropDead();
}

void ParticleSystem::DropDead() {
    // The living move down over the dead, in their order.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _lives.size(); ++i) {
        if (_lives[i].age >= _lives[i].lifetime) continue;
        if (kept != i) {
            _lives[kept] = _lives[i];
            _bodies[kept] = _bodies[i];
        }
        ++kept;
    }
    _lives.resize(kept);
    _bodies.resize(kept);
}

glm::vec4 ParticleSystem::ColorOf(const Particle& p) const {
    return OverLifetime(colorOverLifetime, p.startColor, p);
}

float ParticleSystem::SizeOf(const Particle& p) const {
    return OverLifetime(sizeOverLifetime, p.startSize, p);
}

void ParticleSystem::Emit(float dt) {
    if (!(main.duration > 0.0f)) {
        // A cycle of no length: its bursts at time 0 fire once, then the system stops.
        FireBursts(0.0f, 0.0f, true);
        _playing = false;
        return;
    }
    // Walk the frame through the cycle, wrapping at its end, so bursts fire once per cycle they fall in.
    // The walk is bounded: a cycle far shorter than a frame would otherwise stall it.
    float remaining = dt;
    for (int cycles = 0; remaining > 0.0f && _playing && cycles < MaxCyclesPerFrame;) {
        const float left = std::max(main.duration - _cycleTime, 0.0f);  // the duration may shrink mid-cycle
        const bool endsCycle = remaining >= left;
        const float step = endsCycle ? left : remaining;
        FireBursts(_cycleTime, _cycleTime + step, endsCycle && !main.looping);
        if (emission.enabled && emission.rateOverTime > 0.0f) {
            _emissionDebt += emission.rateOverTime * step;
            const float whole = std::floor(_emissionDebt);
            _emissionDebt -= whole;
            Spawn(static_cast<int>(std::min(whole, static_cast<float>(std::max(main.maxParticles, 0)))));
        }
        cycles += endsCycle;
        remaining -= step;
        if (!endsCycle) {
            _cycleTime += step;
        } else if (main.looping) {
            _cycleTime = 0.0f;
        } else {
            _cycleTime = main.duration;
            _playing = false;
        }
    }
}

void ParticleSystem::FireBursts(float from, float to, bool includeEnd) {
    if (!emission.enabled) return;
    for (const Burst& burst : emission.bursts)
        if (burst.time >= from && (burst.time < to || (includeEnd && burst.time <= to))) Spawn(burst.count);
}

void ParticleSystem::Spawn(int count) {
    count = std::min(count, main.maxParticles - ParticleCount());
    if (count <= 0) return;
    const bool world = main.simulationSpace == SimulationSpace::World;
    const Transform& emitter = Emitter();
    // Read without caching the emitter's matrix, as the way travelled is (see EmitOverDistance).
    const glm::mat4 emitterToWorld = world ? emitter.LocalToWorldMatrixUncached() : glm::mat4(1.0f);
    for (int i = 0; i < count; ++i) {
        const EmissionPoint point = SampleShape(shape, _random);
        ParticleBody p;
        const float lifetime = main.startLifetime.Lerp(_random.Value());
        const float speed = main.startSpeed.Lerp(_random.Value());
        p.startSize = main.startSize.Lerp(_random.Value());
        p.startColor = main.startColor.Draw(_random.Value());
        // Only spinning systems draw the extra numbers, so other effects keep their sequences.
        if (!(renderer.spin.IsConstant() && renderer.spin.min == 0.0f)) {
            p.spin = glm::radians(renderer.spin.Lerp(_random.Value()));
            p.rotation = _random.Range(0.0f, glm::two_pi<float>());
        }
        if (!(lifetime > 0.0f)) continue;  // would die before it is seen
        p.position = world ? glm::vec3(emitterToWorld * glm::vec4(point.position, 1.0f)) : point.position;
        p.velocity = (world ? emitter.TransformDirection(point.direction) : point.direction) * speed;
        _bodies.push_back(p);
        _lives.push_back({0.0f, lifetime});
    }
}

}  // namespace engine::particles
