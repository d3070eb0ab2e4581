#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"

namespace Code::VantrelCodeSubmodule::Services::Effects {

/// The place of a child object within its parent, taken from the child's transform.
struct ChildData final {
    explicit ChildData(const engine::Transform& child)
        : Parent(child.Parent()), LocalPosition(child.LocalPosition()), LocalRotation(child.LocalRotation()) {}

    const engine::Ref<engine::Transform> Parent;
    const glm::vec3 LocalPosition;
    const glm::quat LocalRotation;
};

}  // namespace Code::VantrelCodeSubmodule::Services::Effects
