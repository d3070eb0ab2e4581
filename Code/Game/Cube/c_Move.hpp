#pragma once

#include "engine/assets/TypeDescriptor.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"

namespace Code::Game::Cube {

/// The transform that the drag moves (the aim marker's).
struct c_Move {
    engine::Ref<engine::Transform> transform;

    /// The fields by the names the trace writes.
    static void Describe(engine::assets::TypeDescriptor<c_Move>& d) { d.Field("transform", &c_Move::transform); }
};

}  // namespace Code::Game::Cube
