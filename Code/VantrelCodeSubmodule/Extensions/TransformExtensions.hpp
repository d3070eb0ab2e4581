#pragma once

#include <span>
#include <vector>

#include "engine/core/Transform.hpp"

namespace Code::VantrelCodeSubmodule::Extensions {

struct TransformExtensions final {
    /// The direct children in sibling order (grandchildren not included), in a new list.
    static std::vector<engine::Transform*> GetAllChildren(engine::Transform& parent);
    /// Fills `results` with the direct children in sibling order and returns it. Its length must equal
    /// the child count: ArgumentOutOfRangeError otherwise, with nothing written.
    static std::span<engine::Transform*> GetAllChildrenNonAlloc(engine::Transform& parent,
                                                                std::span<engine::Transform*> results);
};

}  // namespace Code::VantrelCodeSubmodule::Extensions
