// World-space axis-aligned boxes, as colliders report their extent.
#pragma once

#include <glm/glm.hpp>

namespace engine::physics {

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 size{0.0f};
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) {
        return Bounds{(min + max) * 0.5f, max - min, min, max};
    }
};

}  // namespace engine::physics
