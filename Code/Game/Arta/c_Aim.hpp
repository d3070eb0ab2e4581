#pragma once

#include <glm/vec3.hpp>

#include "engine/assets/TypeDescriptor.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"

namespace Code::Game::Arta {

/// The aim ring: its transform and the scale limits it breathes between.
struct c_Aim {
    engine::Ref<engine::Transform> transform;
    float defaultScaleAim;
    float minScaleAim;
    /// The ring's local scale after this frame's scaling.
    glm::vec3 currentScaleAim;

    /// The fields by the names the trace writes.
    static void Describe(engine::assets::TypeDescriptor<c_Aim>& d) {
        d.Field("transform", &c_Aim::transform)
            .Field("defaultScaleAim", &c_Aim::defaultScaleAim)
            .Field("minScaleAim", &c_Aim::minScaleAim)
            .Field("currentScaleAim", &c_Aim::currentScaleAim);
    }
};

}  // namespace Code::Game::Arta
