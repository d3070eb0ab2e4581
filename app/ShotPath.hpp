// Whether a shell fired now would come down on the aim point or on something in the way: the shell
// flies one second on the arc from the launch point over the height point to its landing point, and
// in the last three tenths of that second explodes on the first collider it touches.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/physics/Bounds.hpp"

namespace barrage::app {

struct ShotArc {
    glm::vec3 launch, apex, landing;
};

/// True when no box of `obstacles` comes within reach of the shell at any frame of `dt` seconds of
/// its hit window. The shell lands anywhere within `landingRadius` of `landing` on the ground, which
/// shifts the arc by up to that much times t squared; the hit test reaches `hitRadius` around it.
bool ShotArcIsClear(const ShotArc& arc, float landingRadius, float hitRadius, float dt,
                    const std::vector<engine::physics::Bounds>& obstacles);

}  // namespace barrage::app
