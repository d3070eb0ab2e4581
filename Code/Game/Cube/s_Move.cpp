/*
 * Moves the aim across the ground while the aiming view is on and mouse button 0 is held. Each run
 * first checks the camera state, then turns the two mouse axes into an x and z step scaled by
 * speed and frame time, clamps the result around the origin and writes the position back once.
 */
#include "Code/Game/Cube/s_Move.hpp"

#include "Code/Game/Arta/CameraState.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/Input.hpp"

namespace Code::Game::Cube {
namespace {

// Lower bound tested first, as the aim's area has always been clamped.
float Clamp(float value, float halfExtent) {
    if (value < -halfExtent) return -halfExtent;
    if (value > halfExtent) return halfExtent;
    return value;
}

}  // namespace

void s_Move::Run(engine::ecs::SystemGroup&) {
    const Arta::c_ChangeCamera* camera = Arta::ReadCameraState(_filterCamera.Value(), c_ChangeCamera.Value());
    // With the view off, isMoving is not touched and keeps its last value.
    if (!camera || !camera->isChancge) return;
    for (int entity : _filter.Value()) {
        Arta::c_MovingAim& moving = c_MovingAim.Value().Get(entity);
        if (!engine::Input::GetMouseButton(0)) {
            moving.isMoving = false;
            continue;
        }
        engine::Transform& aim = *_cMove.Value().Get(entity).transform;
        glm::vec3 position = aim.Position();
        const float x = engine::Input::GetAxis("Mouse X");
        const float y = engine::Input::GetAxis("Mouse Y");
        const float speed = _heroSettings.Value()->SpeedMove();
        const float dt = engine::Time::DeltaTime();
        // Both axes non-zero move together; a single non-zero axis moves alone; otherwise no move.
        const bool xMoves = x < 0.0f || x > 0.0f;
        const bool yMoves = y < 0.0f || y > 0.0f;
        if (xMoves) position.x += x * speed * dt;
        if (yMoves) position.z += y * speed * dt;
        moving.isMoving = xMoves || yMoves;
        // The clamp also runs without movement, so an aim outside its rectangle is pulled in on
        // the first held frame.
        position.x = Clamp(position.x, moving.clampPosX);
        position.z = Clamp(position.z, moving.clampPosZ);
        aim.SetPosition(position);
    }
}

}  // namespace Code::Game::Cube
