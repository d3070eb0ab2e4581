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

namespace {

/// The parts a tank cannot play without, joined for one error line; empty when none is missing.
std::string MissingParts(const TankSettings& tank) {
    const engine::SceneObject& root = tank.GetObject();
    std::string missing;
    const auto note = [&missing](const char* part) { missing += (missing.empty() ? "" : ", ") + std::string(part); };
    if (!root.GetComponentInChildren<ChineseTankView>(false)) note("active ChineseTankView");
    if (!root.GetComponentInChildren<DestroyTankView>(true)) note("DestroyTankView");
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
        if (const std::string missing = MissingParts(tank); !missing.empty()) {
            engine::Log::Error("Tank '" + tank.GetObject().Path() + "' is left out of the level: it has no " + missing +
                               ".");
            tank.entity = -1;
            continue;
        }
        AddTank(world, tank, counter);
    }
}

void i_Tank::AddTank(engine::ecs::World& world, TankSettings& tank, c_CounterAllTanks& counter) {
    engine::SceneObject& root = tank.GetObject();
    const int entity = world.NewEntity();
    tank.entity = entity;

    auto& tankData = c_Tank.Value().Add(entity);
    auto& move = r_TankMove.Value().Add(entity);

    tankData.tankTransform = tank.GetTransform();
    tankData.destroyTank = root.GetComponentInChildren<DestroyTankView>(true)->GetObject();
    tankData.chineseTank = root.GetComponentInChildren<ChineseTankView>(false)->GetObject();
    ++counter.allTanks;

    move.tankSettings = tank;
    move.tankTransform = tank.GetTransform();
    tankData.rigidbody = root.GetComponentInChildren<engine::physics::Rigidbody>(true);

    // The move duration is drawn first: with a seeded source the sequence of draws is part of a run.
    move.randomMoveDuration = tank.MoveDuration->RandomFromRange();
    move.randomStopDuration = tank.StopDuration->RandomFromRange();
    move.targetMove = tank.TargetMove()->GetTransform();
    move.speed = tank.SpeedMove();

    // A later match replaces an earlier one; an object carrying both views is the explosion only.
    for (engine::particles::ParticleSystem* effect :
         root.GetComponentsInChildren<engine::particles::ParticleSystem>()) {
        const engine::SceneObject& owner = effect->GetObject();
        if (owner.HasComponent<TankDestroyEffectView>())
            tankData.explosionParticleSystem = effect;
        else if (owner.HasComponent<TankHitEffectView>())
            tankData.hitParticleSystem = effect;
    }

    tankData.destroyTank->SetActive(false);
}

}  // namespace Code::Game::Arta
