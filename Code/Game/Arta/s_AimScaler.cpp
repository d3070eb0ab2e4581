/*
 * Does nothing until the battle flag is set, then rescales each aim through its transform and
 * copies the resulting scale back into the record.
 */
#include "Code/Game/Arta/s_AimScaler.hpp"

#include <algorithm>

#include "Code/Game/Arta/CameraState.hpp"
#include "engine/core/Transform.hpp"

namespace Code::Game::Arta {

void s_AimScaler::Run(engine::ecs::SystemGroup&) {
    const Arta::c_ChangeCamera* camera = ReadCameraState(_filterCamera.Value(), c_ChangeCamera.Value());
    if (!camera || !camera->isChancge) return;
    for (int entity : _filter.Value()) {
        Arta::c_Aim& aim = c_Aim.Value().Get(entity);
        const Arta::c_MovingAim& moving = c_MovingAim.Value().Get(entity);
        if (moving.isMoving)
            ChangeScale(aim, aim.defaultScaleAim, moving.speedIncreaseAim);
        else
            ChangeScale(aim, aim.minScaleAim, moving.speedDecreaseAim);
        aim.currentScaleAim = aim.transform->LocalScale();
    }
}

void s_AimScaler::ChangeScale(Arta::c_Aim c_aim, float targetScale, float time) {
    const float t = std::clamp(time, 0.0f, 1.0f);
    const glm::vec3 s = c_aim.transform->LocalScale();
    // Closes a fraction t of the remaining gap on x and z and leaves y alone. From 1.0 towards 2.0
    // with t = 0.1 it gives 1.1, then 1.19.
    c_aim.transform->SetLocalScale({s.x + (targetScale - s.x) * t, s.y, s.z + (targetScale - s.z) * t});
}

}  // namespace Code::Game::Arta
