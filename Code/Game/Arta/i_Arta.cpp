#include "Code/Game/Arta/i_Arta.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/ecs/SystemGroup.hpp"

namespace Code::Game::Arta {

void i_Arta::Init(engine::ecs::SystemGroup& systems) {
    const int arta = systems.GetWorld().NewEntity();

    auto& rotate = c_RotatePool.Value().Add(arta);
    auto& move = c_Move.Value().Add(arta);
    auto& aim = c_Aim.Value().Add(arta);
    auto& movingAim = c_AimMoving.Value().Add(arta);

    // A copy: later edits of the marker do not reach the systems.
    const AimMarker& aimMarker = *_aimMarker.Value();
    movingAim.clampPosX = aimMarker.ClampPosX();
    movingAim.clampPosZ = aimMarker.ClampPosZ();
    movingAim.speedIncreaseAim = aimMarker.SpeedIncreaseAim();
    movingAim.speedDecreaseAim = aimMarker.SpeedDecreaseAim();

    // The clocks and the shot flag start at zero: the gun is unloaded until the reload clock runs.
    c_TimerBeforeShot.Value().Add(arta);
    auto& gun = c_Gun.Value().Add(arta);
    m_Arta.Value().Add(arta);
    m_Aim.Value().Add(arta);
    c_Shot.Value().Add(arta);

    move.transform = aimMarker.GetTransform();
    aim.transform = aimMarker.GetTransform();

    const HeroSettings& heroSettings = *_heroSettings.Value();
    aim.defaultScaleAim = heroSettings.DefaultScaleAim();
    aim.minScaleAim = heroSettings.MinScaleAim();

    gun.transform = _bombLaunchPointMarker.Value()->GetTransform();
    rotate.transform = _gunMarker.Value()->GetObject().GetTransform();
}

}  // namespace Code::Game::Arta
