#pragma once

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
};

}  // namespace Code::Game::Arta
