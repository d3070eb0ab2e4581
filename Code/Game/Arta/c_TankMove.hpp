#pragma once

#include "Code/Game/Arta/TankSettings.hpp"
#include "engine/assets/TypeDescriptor.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"

namespace Code::Game::Arta {

/// A tank's stop-and-go driving.
struct c_TankMove {
    engine::Ref<TankSettings> tankSettings;
    /// The tank's root transform (the same as c_Tank::tankTransform).
    engine::Ref<engine::Transform> tankTransform;
    /// The tank's target object, moved for each drive.
    engine::Ref<engine::Transform> targetMove;
    /// Driving speed, world units per second.
    float speed;
    /// Seconds spent in the current phase (standing or driving).
    float timeLeft;
    /// Length of the current driving phase, seconds.
    float randomMoveDuration;
    /// Length of the current standing phase, seconds.
    float randomStopDuration;
    /// Kept in the data model; no system writes or reads it.
    bool isMoving;
    /// The standing tank has been given its new target in the current standing phase.
    bool isStopping;

    /// The fields by the names the trace writes.
    static void Describe(engine::assets::TypeDescriptor<c_TankMove>& d) {
        d.Field("tankSettings", &c_TankMove::tankSettings)
            .Field("tankTransform", &c_TankMove::tankTransform)
            .Field("targetMove", &c_TankMove::targetMove)
            .Field("speed", &c_TankMove::speed)
            .Field("timeLeft", &c_TankMove::timeLeft)
            .Field("randomMoveDuration", &c_TankMove::randomMoveDuration)
            .Field("randomStopDuration", &c_TankMove::randomStopDuration)
            .Field("isMoving", &c_TankMove::isMoving)
            .Field("isStopping", &c_TankMove::isStopping);
    }
};

}  // namespace Code::Game::Arta
