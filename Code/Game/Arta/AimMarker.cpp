/*
 * Ties the marker's four tuning values to the names under which the type descriptor knows them.
 */
#include "Code/Game/Arta/AimMarker.hpp"

namespace Code::Game::Arta {

void AimMarker::Describe(engine::assets::TypeDescriptor<AimMarker>& d) {
    d.Field("ClampPosX", &AimMarker::_clampPosX)
        .Field("ClampPosZ", &AimMarker::_clampPosZ)
        .Field("SpeedIncreaseAim", &AimMarker::_speedIncreaseAim)
        .Field("SpeedDecreaseAim", &AimMarker::_speedDecreaseAim);
}

}  // namespace Code::Game::Arta
