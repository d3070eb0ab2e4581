#pragma once

#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"

namespace Code::Game::Cube {

/// The transform that the drag turns in the opening view (the gun's).
struct c_Rotate {
    engine::Ref<engine::Transform> transform;
};

}  // namespace Code::Game::Cube
