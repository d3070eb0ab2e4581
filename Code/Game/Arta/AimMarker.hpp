#pragma once

#include "engine/assets/TypeDescriptor.hpp"
#include "engine/core/Component.hpp"

namespace Code::Game::Arta {

/// On the aim ring's scene object: the aim's area and how fast the ring breathes. Copied once at
/// level start, so later edits do not reach the systems.
class AimMarker final : public engine::Component {
public:
    static void Describe(engine::assets::TypeDescriptor<AimMarker>& d);

    /// Half-width of the aim's area on world x, centred on the world origin.
    float ClampPosX() const { return _clampPosX; }
    /// Half-depth of the aim's area on world z.
    float ClampPosZ() const { return _clampPosZ; }
    /// Widening fraction per frame; the editor offers 0.01 to 0.1.
    float SpeedIncreaseAim() const { return _speedIncreaseAim; }
    /// Tightening fraction per frame; the editor offers 0.001 to 0.1.
    float SpeedDecreaseAim() const { return _speedDecreaseAim; }

private:
    float _clampPosX = 0.0f;
    float _clampPosZ = 0.0f;
    float _speedIncreaseAim = 0.0f;
    float _speedDecreaseAim = 0.0f;
};

}  // namespace Code::Game::Arta
