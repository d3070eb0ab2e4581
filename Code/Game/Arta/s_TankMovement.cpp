/*
 * Cycles the live tanks between driving and standing while the camera state's isChancge is set.
 * Move handles the driving tanks and Stop the standing ones, sharing timeLeft as a clock that
 * counts up and restarts at zero on each change. When a tank sets off, Stop calls
 * UpdateFinishPoint to aim tanks still standing and draw their durations. A tank with
 * isDroveUpClose ends whichever walk reaches it.
 */
#include "Code/Game/Arta/s_TankMovement.hpp"

#include "Code/Game/Arta/CameraState.hpp"
#include "Code/Game/Arta/TankLookAhead.hpp"
#include "Code/Game/Arta/TankSettings.hpp"
#include "engine/core/Errors.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/tween/TransformTweens.hpp"

namespace Code::Game::Arta {
namespace {

constexpr float TargetHeight = 8.0f;
constexpr float TurnSeconds = 0.2f;

}  // namespace

void s_TankMovement::Run(engine::ecs::SystemGroup&) {
    const Arta::c_ChangeCamera* camera = ReadCameraState(_filterCamera.Value(), c_ChangeCamera.Value());
    if (!camera || !camera->isChancge) return;
    Move();
    // Comes after Move, so a tank that halts this frame already counts this frame as standing,
    // while one released here first drives on the next.
    Stop();
}

void s_TankMovement::Move() {
    const float dt = engine::Time::DeltaTime();
    TankLookAhead ahead(_filter.Value(), r_TankMove.Value());
    for (int entity : _filter.Value()) {
        ahead.Advance();
        const Arta::c_Tank& tank = c_Tank.Value().Get(entity);
        if (tank.isDroveUpClose) return;
        if (tank.isDestroyed || !tank.isMove) continue;
        Arta::c_TankMove& move = r_TankMove.Value().Get(entity);
        move.timeLeft += dt;
        move.tankTransform->Translate(glm::vec3(0.0f, 0.0f, move.speed * dt), engine::Space::Self);
        // Strictly greater: with a duration of 2 and frames of 0.5, the tank still drives at 2.0
        // and halts at 2.5.
        if (move.timeLeft > move.randomMoveDuration) {
            // Cleared so that UpdateFinishPoint can give the tank a new target during this stand.
            move.isStopping = false;
            c_Tank.Value().Get(entity).isMove = false;
            move.timeLeft = 0.0f;
        }
    }
}

void s_TankMovement::Stop() {
    const float dt = engine::Time::DeltaTime();
    for (int entity : _filter.Value()) {
        Arta::c_Tank& tank = c_Tank.Value().Get(entity);
        if (tank.isDroveUpClose) return;
        if (tank.isDestroyed || tank.isMove) continue;
        Arta::c_TankMove& move = r_TankMove.Value().Get(entity);
        move.timeLeft += dt;
        if (move.timeLeft > move.randomStopDuration) {
            tank.isMove = true;
            move.timeLeft = 0.0f;
            UpdateFinishPoint();
        }
    }
}

void s_TankMovement::UpdateFinishPoint() {
    for (int entity : _filter.Value()) {
        Arta::c_Tank& tank = c_Tank.Value().Get(entity);
        if (tank.isDroveUpClose) return;
        if (tank.isDestroyed || tank.isMove) continue;
        Arta::c_TankMove& move = r_TankMove.Value().Get(entity);
        if (move.isStopping) return;
        move.isStopping = true;

        engine::SceneObject& hero = _heroSettings.Value()->GetObject();
        auto* box = hero.GetComponentInChildren<engine::physics::BoxCollider>(false);
        if (!box)
            throw engine::MissingReferenceError("The artillery '" + hero.Path() +
                                                "' has no active box collider to spread the tanks' targets by.");
        const float w = box->Bounds().size.x;
        const glm::vec3 r = engine::Random::InsideUnitSphere();
        const glm::vec3 p = hero.GetTransform().Position();
        // Components of r lie within -1 and 1, so the target stays within two box widths of the
        // hero on x and z: w = 3 and r.x = 0.5 put it 3 units off.
        const glm::vec3 target(p.x + 2.0f * w * r.x, TargetHeight, p.z + 2.0f * w * r.z);
        move.targetMove->SetPosition(target);
        engine::tween::DoLookAt(*tank.tankTransform, target, TurnSeconds).SetEase(engine::tween::Ease::Linear);

        const TankSettings& settings = *move.tankSettings;
        // timeLeft is not reset here, so the new stop length applies to the stand already under
        // way.
        move.randomStopDuration = settings.StopDuration->RandomFromRange();
        move.randomMoveDuration = settings.MoveDuration->RandomFromRange();
    }
}

}  // namespace Code::Game::Arta
