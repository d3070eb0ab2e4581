// How the camera director blends into the virtual camera on the same object: the blend's length in
// seconds (0 cuts). A view without one blends in over DefaultBlendTime.
#pragma once

#include "engine/assets/TypeDescriptor.hpp"
#include "engine/core/Component.hpp"

namespace engine::cameras {

class CameraBlend final : public Component {
public:
    static void Describe(assets::TypeDescriptor<CameraBlend>& d) { d.Field("BlendTime", &CameraBlend::blendTime); }

    static constexpr float DefaultBlendTime = 0.5f;

    /// Seconds; 0 or less cuts.
    float blendTime = DefaultBlendTime;
};

}  // namespace engine::cameras
