#pragma once

#include "engine/assets/TypeDescriptor.hpp"

namespace Code::Game::Arta {

/// Movement state of the aim and the limits copied from the AimMarker at level start.
struct c_MovingAim {
    /// The aim moved in this frame.
    bool isMoving;
    /// The aim stays within -clampPosX..clampPosX on world x.
    float clampPosX;
    /// The aim stays within -clampPosZ..clampPosZ on world z.
    float clampPosZ;
    /// Fraction per frame by which the ring approaches its widest scale while the aim moves.
    float speedIncreaseAim;
    /// Fraction per frame by which the ring approaches its narrowest scale while the aim rests.
    float speedDecreaseAim;

    /// The fields by the names the trace writes.
    static void Describe(engine::assets::TypeDescriptor<c_MovingAim>& d) {
        d.Field("isMoving", &c_MovingAim::isMoving)
            .Field("clampPosX", &c_MovingAim::clampPosX)
            .Field("clampPosZ", &c_MovingAim::clampPosZ)
            .Field("speedIncreaseAim", &c_MovingAim::speedIncreaseAim)
            .Field("speedDecreaseAim", &c_MovingAim::speedDecreaseAim);
    }
};

}  // namespace Code::Game::Arta
