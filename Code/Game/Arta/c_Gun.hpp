#pragma once

#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"

namespace Code::Game::Arta {

/// The launch point of the shells, turned towards the target at each shot.
struct c_Gun {
    engine::Ref<engine::Transform> transform;
};

}  // namespace Code::Game::Arta
