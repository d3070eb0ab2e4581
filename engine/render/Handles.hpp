// Handles to objects that a render back end owns. A handle is a plain number; 0 is the empty handle.
// The back end refuses empty handles and handles of destroyed objects with MissingReferenceError.
#pragma once

#include <cstdint>

namespace engine::render {

template <typename Tag>
struct Handle {
    std::uint32_t value = 0;

    bool IsValid() const { return value != 0; }
    bool operator==(const Handle&) const = default;
};

using MeshHandle = Handle<struct MeshTag>;
using InstanceHandle = Handle<struct InstanceTag>;
using PointLightHandle = Handle<struct PointLightTag>;

}  // namespace engine::render
