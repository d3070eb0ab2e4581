#include "Code/Game/Arta/i_Tank.hpp"

#include <string>

#include "Code/Game/Arta/TankDestroyEffectView.hpp"
#include "Code/Game/ChineseTankView.hpp"
#include "Code/Game/DestroyTankView.hpp"
#include "Code/Game/TankHitEffectView.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ecs/SystemGroup.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace Code::Game::Arta {

/// What the set-up takes from a tank's tree, found in one walk of it in hierarchy order, so each part is
/// the one a search of the tree for it would find.
struct FoundTankParts {
    /// The first on an active object.
    ChineseTankView* intactModel = nullptr;
    /// The first, on an active object or not.
    DestroyTankView* wreckModel = nullptr;
    engine::physics::Rigidbody* rigidbody = nullptr;
    /// Of the particle systems on active objects, the last on an object with the explosion's view, and
    /// the last on one with the hit's view but not the explosion's.
    engine::particles::ParticleSystem* explosion = nullptr;
    engine::particles::ParticleSystem* hit = nullptr;
};

namespace {

FoundTankParts FindParts(const engine::SceneObject& root) {
    FoundTankParts parts;
    root.VisitHierarchy(true, [&parts](const engine::SceneObject& object) {
        if (!parts.wreckModel) parts.wreckModel = object.GetComponent<DestroyTankView>();
        if (!parts.rigidbody) parts.rigidbody = object.GetComponent<engine::physics::Rigidbody>();
        if (!object.ActiveInHierarchy()) return true;
        if (!parts.intactModel) parts.intactModel = object.GetComponent<ChineseTankView>();
        const auto effects = object.GetComponents<engine::particles::ParticleSystem>();
        if (effects.empty()) return true;
        if (object.HasComponent<TankDestroyEffectView>())
            parts.explosion = effects.back();
        else if (object.HasComponent<TankHitEffectView>())
            parts.hit = effects.back();
        return true;
    });
    return parts;
}

/// The parts a tank cannot play without, joined for one error line; empty when none is missing.
std::string MissingParts(const TankSettings& tank, const FoundTankParts& parts) {
    std::string missing;
    const auto note = [&missing](const char* part) { missing += (missing.empty() ? "" : ", ") + std::string(part); };
    if (!parts.intactModel) note("active ChineseTankView");
    if (!parts.wreckModel) note("DestroyTankView");
    if (!tank.TargetMove()) note("target object (TargetMove)");
    return missing;
}

}  // namespace

void i_Tank::Init(engine::ecs::SystemGroup& systems) {
    engine::ecs::World& world = systems.GetWorld();
    // Tank entities go to other pools, so this reference stays valid through the loop.
    auto& counter = c_CounterTanks.Value().Add(world.NewEntity());

    for (const engine::Ref<TankSettings>& settings : _tanksSettings.Value()) {
        TankSettings& tank = *settings;
        const FoundTankParts parts = FindParts(tank.GetObject());
        if (const std::string missing = MissingParts(tank, parts); !missing.empty()) {
            engine::Log::Error("Tank '" + tank.GetObject().Path() + "' is left out of the level: it has no " + missing +
                               ".");
            tank.entity = -1;
            continue;
        }
        AddTank(world, tank, parts, counter);
    }
}

void i_Tank::AddTank(engine::ecs::World& world, TankSettings& tank, const FoundTankParts& parts,
                     c_CounterAllTanks& counter) {
    const int entity = world.NewEntity();
    tank.entity = entity;

    auto& tankData = c_Tank.Value().Add(entity);
    auto& move = r_TankMove.Value().Add(entity);

    tankData.tankTransform = tank.GetTransform();
    tankData.destroyTank = parts.wreckModel->GetObject();
    tankData.chineseTank = parts.intactModel->GetObject();
    ++counter.allTanks;

    move.tankSettings = tank;
    move.tankTransform = tank.GetTransform();
    tankData.rigidbody = parts.rigidbody;

    // The move duration is drawn first: with a seeded source the sequence of draws is part of a run.
    move.randomMoveDuration = tank.MoveDuration->RandomFromRange();
    move.randomStopDuration = tank.StopDuration->RandomFromRange();
    move.targetMove = tank.TargetMove()->GetTransform();
    move.speed = tank.SpeedMove();

    tankData.explosionParticleSystem = parts.explosion;
    tankData.hitParticleSystem = parts.hit;

    tankData.destroyTank->SetActive(false);
}

}  // namespace Code::Game::Arta
