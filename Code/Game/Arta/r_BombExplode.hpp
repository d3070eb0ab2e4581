#pragma once

#include <glm/vec3.hpp>

namespace Code::Game::Arta {

/// Asks the explosion to test the shell's surroundings; lives on the shell entity during the hit window.
struct r_BombExplode {
    /// World position of the hit test.
    glm::vec3 positionExplode;
    /// The shell has exploded during this flight: no further hit tests.
    bool isExplode;
};

}  // namespace Code::Game::Arta
