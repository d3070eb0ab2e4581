/*
 * Runs two countdowns per timer record once the battle has started: the reload runs whether or not
 * the pointer is down, the hold only while it is down. Their results meet on the release frame,
 * where _isShot is set for s_Shot to consume.
 */
#include "Code/Game/Arta/s_TimerBeforeShot.hpp"

#include "Code/Game/Arta/CameraState.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"

namespace Code::Game::Arta {

void s_TimerBeforeShot::Run(engine::ecs::SystemGroup&) {
    const Arta::c_ChangeCamera* camera = ReadCameraState(_filterCamera.Value(), c_ChangeCamera.Value());
    if (!camera || !camera->isChancge) return;
    const float dt = engine::Time::DeltaTime();
    for (int entity : _filter.Value()) {
        Arta::c_Timer& timer = c_Timer.Value().Get(entity);
        if (!timer.isReload) {
            if (timer.timeReload > 0.0f)
                timer.timeReload -= dt;
            else
                timer.isReload = true;
        }
        if (engine::Input::GetMouseButton(0)) {
            if (timer.Time > 0.0f) {
                timer.Time -= dt;
                timer.TimeIsOver = false;
            } else {
                timer.TimeIsOver = true;
            }
            continue;
        }
        if (!engine::Input::GetMouseButtonUp(0)) continue;
        Arta::c_Shot& shot = c_Shot.Value().Get(entity);
        // Too long a hold cancels the shot but leaves the gun loaded. A release during reloading
        // changes neither the shot nor the reload.
        if (timer.TimeIsOver) {
            shot._isShot = false;
        } else if (timer.isReload) {
            shot._isShot = true;
            timer.isReload = false;
            timer.timeReload = _heroSettings.Value()->TimeReload();
        }
        // Every release restores the full hold time, whether or not it armed a shot.
        timer.Time = _heroSettings.Value()->TimeBeforeShot();
        timer.TimeIsOver = false;
    }
}

}  // namespace Code::Game::Arta
