// Shakes the view of the virtual camera on the same object by smooth noise on position and rotation,
// while that camera drives the view.
#pragma once

#include "engine/assets/TypeDescriptor.hpp"
#include "engine/core/Component.hpp"

namespace engine::cameras {

class CameraShake final : public Component {
public:
    static void Describe(assets::TypeDescriptor<CameraShake>& d) {
        d.Field("Amplitude", &CameraShake::amplitude).Field("Frequency", &CameraShake::frequency);
    }

    /// World units of position offset; rotation shakes by `amplitude` degrees times 2.
    float amplitude = 0.4f;
    /// Noise cycles per second.
    float frequency = 20.0f;
};

}  // namespace engine::cameras
