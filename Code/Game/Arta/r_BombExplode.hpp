#pragma once

#include <glm/vec3.hpp>

#include "engine/assets/TypeDescriptor.hpp"

namespace Code::Game::Arta {

/// Asks the explosion to test the shell's surroundings; lives on the shell entity during the hit window.
struct r_BombExplode {
    /// World position of the hit test.
    glm::vec3 positionExplode;
    /// The shell has exploded during this flight: no further hit tests.
    bool isExplode;

    /// The fields by the names the trace writes.
    static void Describe(engine::assets::TypeDescriptor<r_BombExplode>& d) {
        d.Field("positionExplode", &r_BombExplode::positionExplode).Field("isExplode", &r_BombExplode::isExplode);
    }
};

}  // namespace Code::Game::Arta
