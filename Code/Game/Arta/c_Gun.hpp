#pragma once

#include "engine/assets/TypeDescriptor.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"

namespace Code::Game::Arta {

/// The launch point of the shells, turned towards the target at each shot.
struct c_Gun {
    engine::Ref<engine::Transform> transform;

    /// The fields by the names the trace writes.
    static void Describe(engine::assets::TypeDescriptor<c_Gun>& d) { d.Field("transform", &c_Gun::transform); }
};

}  // namespace Code::Game::Arta
