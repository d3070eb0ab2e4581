// Distances on the ground plane (x and z); heights (y) are ignored.
#pragma once

#include <glm/vec3.hpp>

namespace OCode::VantrelCodeSubmodule::Math {

struct Distance {
    /// |a.x - b.x| + |a.z - b.z|.
    static float Manhattan(glm::vec3 a, glm::vec3 b);
    /// (from.x - to.x)^2 + (from.z - to.z)^2.
    static float Square(glm::vec3 from, glm::vec3 to);
};

}  // namespace OCode::VantrelCodeSubmodule::Math
