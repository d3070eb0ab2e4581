#pragma once

#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"

namespace Code::Game::Cube {

/// The transform that the drag moves (the aim marker's).
struct c_Move {
    engine::Ref<engine::Transform> transform;
};

}  // namespace Code::Game::Cube
