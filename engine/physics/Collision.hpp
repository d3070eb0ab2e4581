// What a solid contact tells each side: the other collider and its object, and where they touch.
#pragma once

#include <glm/glm.hpp>

namespace engine {
class SceneObject;
}

namespace engine::physics {

class Collider;

/// Handed to OnCollisionEnter; the pointers are valid for the duration of the callback.
struct Collision {
    Collider* collider = nullptr;
    SceneObject* object = nullptr;
    /// World-space point of the deepest contact, on the other collider's surface.
    glm::vec3 point{0.0f};
    /// Unit world-space normal at the contact, pointing from the other collider towards this one.
    glm::vec3 normal{0.0f};
};

}  // namespace engine::physics
