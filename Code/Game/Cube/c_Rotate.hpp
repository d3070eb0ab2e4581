#pragma once

#include "engine/assets/TypeDescriptor.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"

namespace Code::Game::Cube {

/// The transform that the drag turns in the opening view (the gun's).
struct c_Rotate {
    engine::Ref<engine::Transform> transform;

    /// The fields by the names the trace writes.
    static void Describe(engine::assets::TypeDescriptor<c_Rotate>& d) { d.Field("transform", &c_Rotate::transform); }
};

}  // namespace Code::Game::Cube
