// Debug drawing aids. Drawing is switched off in this build; the calls compile and do nothing.
#pragma once

#include <glm/vec3.hpp>

namespace Code::VantrelCodeSubmodule::DebugTools {

struct Tools {
    /// The plane through `position` with the given normal, drawn in world space.
    static void DrawPlane(glm::vec3 /*position*/, glm::vec3 /*normal*/) {}
};

}  // namespace Code::VantrelCodeSubmodule::DebugTools
