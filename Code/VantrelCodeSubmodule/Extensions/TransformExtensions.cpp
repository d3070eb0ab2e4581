/*
 * Copies a transform's direct children as raw pointers, either into a new vector or into a buffer
 * that the caller supplies.
 */
#include "Code/VantrelCodeSubmodule/Extensions/TransformExtensions.hpp"

#include <algorithm>

#include "engine/core/Errors.hpp"

namespace Code::VantrelCodeSubmodule::Extensions {

std::vector<engine::Transform*> TransformExtensions::GetAllChildren(engine::Transform& parent) {
    return std::vector<engine::Transform*>(parent.Children().begin(), parent.Children().end());
}

std::span<engine::Transform*> TransformExtensions::GetAllChildrenNonAlloc(engine::Transform& parent,
                                                                          std::span<engine::Transform*> results) {
    // Checked before copying because std::copy does no bounds check: with three children, a span
    // of two would be overrun and one of four would keep a stale last entry.
    if (results.size() != static_cast<std::size_t>(parent.ChildCount()))
        throw engine::ArgumentOutOfRangeError("Specified argument was out of the range of valid values.");
    std::copy(parent.Children().begin(), parent.Children().end(), results.begin());
    return results;
}

}  // namespace Code::VantrelCodeSubmodule::Extensions
