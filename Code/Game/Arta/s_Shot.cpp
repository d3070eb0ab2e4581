/*
 * Consumes the shot that s_TimerBeforeShot armed. The first loop works on the gun and aim, and
 * keeps the new shell and its two end points in locals; the second writes them into the shell
 * records, from which s_BombMovement flies the shell. The camera shake is a flag and a clock on
 * the camera record, started by a shot and run down on later frames.
 */
#include "Code/Game/Arta/s_Shot.hpp"

#include "Code/Game/Arta/CameraState.hpp"
#include "Code/Game/UtilityEnums/Names.hpp"
#include "engine/core/Errors.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/render/scene/Light.hpp"
#include "engine/render/scene/MeshRenderer.hpp"

namespace Code::Game::Arta {
namespace {

using UtilityEnums::CameraName;

constexpr float ShakeDuration = 0.1f;
constexpr float FinishHeight = 7.6f;
constexpr float SpreadFactor = 0.95f;
constexpr float RingWideningAfterShot = 0.6f;

// The ring's current width along world x: the x size of its mesh collider's world bounds.
float RingWidth(engine::Transform& aim) {
    auto* collider = aim.GetObject().GetComponentInChildren<engine::physics::MeshCollider>(false);
    if (!collider)
        throw engine::MissingReferenceError("The aim '" + aim.GetObject().Path() +
                                            "' has no active mesh collider to measure the ring by.");
    return collider->Bounds().size.x;
}

}  // namespace

void s_Shot::Run(engine::ecs::SystemGroup&) {
    const Arta::c_ChangeCamera* camera = ReadCameraState(_filterCamera.Value(), c_ChangeCamera.Value());
    if (!camera || !camera->isChancge) return;
    // Runs before the firing loop, so a shake started below gets its first time step on the next
    // frame.
    ShakeCamera();

    engine::SceneObject* shell = nullptr;
    engine::Ref<engine::Transform> launchPoint, finishPoint;
    for (int entity : _filter.Value()) {
        Arta::c_Shot& shot = c_Shot.Value().Get(entity);
        // The arming and this test both need the release frame, so s_TimerBeforeShot has to run
        // earlier in the frame. Run later, it would leave the shot waiting for the next release.
        if (!engine::Input::GetMouseButtonUp(0) || !shot._isShot) continue;
        shot._isShot = false;
        engine::Transform& aim = *c_Aim.Value().Get(entity).transform;
        // Measured before the ring is widened below, so the spread matches the ring as it was at
        // release.
        const float width = RingWidth(aim);
        const glm::vec3 u = engine::Random::InsideUnitSphere();
        const glm::vec3 a = aim.Position();

        const auto& bomb = _heroSettings.Value()->Bomb();
        if (!bomb) throw engine::MissingReferenceError("HeroSettings has no shell template (Bomb).");
        engine::Transform& gun = gunMarker.Value()->GetTransform();
        shell = &gun.GetObject().Manager().Instantiate(*bomb, gun.Position(), glm::quat(1, 0, 0, 0));

        engine::Transform& finish = _finishMarker.Value()->GetTransform();
        // The random components lie between -1 and 1. With a width of 4 and u.x = 0.5 the point
        // moves 4 * 0.5 * 0.95 = 1.9 along x, while the height stays fixed.
        finish.SetPosition({a.x + width * u.x * SpreadFactor, FinishHeight, a.z + width * u.z * SpreadFactor});
        engine::Transform& launch = *c_Gun.Value().Get(entity).transform;
        // The finish point has to be placed first, or the launch point would face the previous
        // landing spot.
        launch.LookAt(finish, glm::vec3(0, 1, 0));

        const glm::vec3 scale = aim.LocalScale();
        // The extra width is not undone here; s_AimScaler goes on from this scale on its next
        // pass.
        aim.SetLocalScale({scale.x + RingWideningAfterShot, scale.y, scale.z + RingWideningAfterShot});
        _cameraService.Value()->ChangeCameraTo(CameraName::UpDownShake);
        ChangeStateCamera();
        launchPoint = engine::Ref<engine::Transform>(launch);
        finishPoint = engine::Ref<engine::Transform>(finish);
    }

    for (int entity : _filterBomb.Value()) {
        // Without a shot in this frame the records stay untouched, so a flight in progress keeps
        // its data.
        if (!shell) break;
        Arta::c_Bomb& record = c_Bomb.Value().Get(entity);
        record.groundHit = shell->GetComponentInChildren<engine::particles::ParticleSystem>(false);
        auto* light = shell->GetComponentInChildren<engine::render::Light>(false);
        // A shell without an active light leaves an empty reference, which s_BombMovement tests
        // before use.
        record.light =
            light ? engine::Ref<engine::SceneObject>(light->GetObject()) : engine::Ref<engine::SceneObject>();
        record.meshRenderer = shell->GetComponent<engine::render::MeshRenderer>();
        record.bomb = engine::Ref<engine::SceneObject>(*shell);
        record.isFlight = true;
        // The height point of the curve is not set here, although s_BombMovement reads it from the
        // same record.
        record.start = launchPoint;
        record.end = finishPoint;
    }
}

void s_Shot::ShakeCamera() {
    for (int entity : _filterCamera.Value()) {
        Arta::c_ChangeCamera& camera = c_ChangeCamera.Value().Get(entity);
        if (!camera.isShakeCamera) continue;
        camera.timeBeforeChangeCameras += engine::Time::DeltaTime();
        // With frames of 0.04 s the clock reads 0.04, 0.08 and 0.12, so the normal view returns on
        // the third.
        if (camera.timeBeforeChangeCameras > ShakeDuration) {
            camera.timeBeforeChangeCameras = 0.0f;
            _cameraService.Value()->ChangeCameraTo(CameraName::UpDown);
            camera.isShakeCamera = false;
        }
    }
}

void s_Shot::ChangeStateCamera() {
    for (int entity : _filterCamera.Value()) c_ChangeCamera.Value().Get(entity).isShakeCamera = true;
}

}  // namespace Code::Game::Arta
