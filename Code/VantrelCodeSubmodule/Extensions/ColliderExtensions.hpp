#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/Collider.hpp"

namespace Code::VantrelCodeSubmodule::Extensions {

struct ColliderExtensions final {
    static constexpr float VerySmallNumber = 0.0001f;

    /// Whether `point` lies inside the collider or closer than 0.01 to its surface.
    static bool IsPointWithinCollider(const engine::physics::Collider& collider, const glm::vec3& point);
};

}  // namespace Code::VantrelCodeSubmodule::Extensions
