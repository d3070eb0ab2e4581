/*
 * Resolves each explosion request with a small overlap test at the shell's position and writes the
 * outcome back into the request, where s_BombMovement reads it at landing. A tank hit updates the
 * counters and the tank record at once and leaves the swap to the wreck to a coroutine that
 * outlives the frame. A ground hit plays the effect through the shell records instead. The
 * isExplode flag, set by whichever collider comes first, stops further colliders from counting.
 */
#include "Code/Game/Arta/s_BombExplosion.hpp"

#include <optional>

#include "Code/Game/Arta/TankSettings.hpp"
#include "Code/Game/UtilityEnums/Names.hpp"
#include "Code/VantrelCodeSubmodule/TaskWrapper/Async.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/runtime/Engine.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/tween/TransformTweens.hpp"

namespace Code::Game::Arta {
namespace {

using UtilityEnums::Layers;

constexpr float HitTestRadius = 0.1f;
constexpr int WreckDelayMilliseconds = 700;

// The rock of a hit tank: a jolt to +15 degrees about x and +5 about z, a swing to the other side and
// back, the whole eased in and out.
void StartRockSequence(engine::Transform& tank) {
    namespace tw = engine::tween;
    // The angles are read once, before the first tween moves the tank, so all three targets share
    // one base and the last returns to it. From (0, 90, 0) the tank goes to (15, 90, 5), then
    // (-15, 90, -5), then back.
    const glm::vec3 e = tank.EulerAngles();
    const glm::vec3 offset(15.0f, 0.0f, 5.0f);
    tw::Sequence()
        .Append(tw::DoRotate(tank, e + offset, 0.01f).SetEase(tw::Ease::OutQuad))
        .Append(tw::DoLocalRotate(tank, e - offset, 0.25f))
        .Append(tw::DoLocalRotate(tank, e, 0.5f))
        .SetEase(tw::Ease::InOutSine);
}

}  // namespace

void s_BombExplosion::Run(engine::ecs::SystemGroup&) {
    for (int entity : _filter.Value()) {
        Arta::r_BombExplode& request = r_BombExplode.Value().Get(entity);
        const auto hits = engine::Engine::Current().Physics().OverlapSphere(request.positionExplode, HitTestRadius);
        for (engine::physics::Collider* collider : hits) {
            // The flag can also be set from an earlier frame, because the request lives until
            // s_BombMovement deletes it at landing. Without this test one shell could explode
            // again on each remaining frame of its flight.
            if (request.isExplode) break;
            engine::SceneObject& object = collider->GetObject();
            auto* tank = object.Layer() == Layers::Enemy ? object.GetComponent<TankSettings>() : nullptr;
            // An enemy-layer collider without tank settings is ground as far as the shell can tell.
            if (tank)
                TankExplode(tank->entity, request.positionExplode);
            else
                request.positionExplode = BombExplode();
            request.isExplode = true;
        }
    }
}

void s_BombExplosion::TankExplode(int tankEntity, glm::vec3 position) {
    for (int entity : _filterTank.Value()) {
        if (entity != tankEntity) continue;
        Arta::c_Tank& tank = c_Tank.Value().Get(entity);
        // Hitting a tank that is already destroyed counts nothing and starts no second wreck, yet
        // Run still marks the request as exploded.
        if (tank.isDestroyed) return;
        CountDestroyedTanks();
        StartRockSequence(*tank.tankTransform);
        tank.isDestroyed = true;
        Delay(tankEntity, position).Forget();
    }
}

// Returns the position of the last shell record visited, or the origin when there is none.
glm::vec3 s_BombExplosion::BombExplode() {
    glm::vec3 position(0.0f);
    for (int entity : _filterBomb.Value()) {
        Arta::c_Bomb& bomb = c_Bomb.Value().Get(entity);
        bomb.groundHit->Play();
        bomb.light->SetActive(false);
        position = bomb.bomb->GetTransform().Position();
    }
    return position;
}

void s_BombExplosion::CountDestroyedTanks() {
    // Every counter record goes up by one, so each of them holds the full total.
    for (int entity : _filterCounterTanks.Value()) ++c_CounterTanks.Value().Get(entity).countDestroyedTanks;
}

engine::async::Task<void> s_BombExplosion::Delay(int tankEntity, glm::vec3 position) {
    std::optional<Arta::c_Tank> found;
    for (int entity : _filterTank.Value())
        if (entity == tankEntity) {
            found = c_Tank.Value().Get(entity);
            break;
        }
    // No record with this entity means there is nothing to show, and the coroutine ends before it
    // touches any effect.
    if (!found) co_return;
    // A copy: after the wait only these references are used, as the system and its world may be gone.
    const Arta::c_Tank tank = *found;
    // The hit effect is moved to the impact point before it plays; the explosion effect plays
    // wherever it already stands.
    tank.hitParticleSystem->GetTransform().SetPosition(position);
    tank.hitParticleSystem->Play();
    tank.explosionParticleSystem->Play();

    co_await VantrelCodeSubmodule::TaskWrapper::Async::Delay(WreckDelayMilliseconds, tankEntity, true);

    // The level was left during the wait: nothing is left to show.
    if (!tank.chineseTank || !tank.destroyTank) co_return;
    tank.chineseTank->SetActive(false);
    tank.destroyTank->SetActive(true);
    // This comes before the impulses, since a kinematic body does not respond to forces.
    tank.rigidbody->SetIsKinematic(false);
    const int a = engine::Random::Range(-2, 2);
    const int b = engine::Random::Range(-2, 2);
    // The upward part is fixed at 10 and only the sideways drift varies: a = 1 and b = -2 give (2,
    // 10, -4).
    tank.rigidbody->AddForce(glm::vec3(2 * a, 10, 2 * b), engine::physics::ForceMode::Impulse);
    const int c = engine::Random::Range(-15, 15);
    const int d = engine::Random::Range(-5, 5);
    tank.rigidbody->AddRelativeTorque(glm::vec3(2 * c, 20, 2 * d), engine::physics::ForceMode::Impulse);
}

}  // namespace Code::Game::Arta
