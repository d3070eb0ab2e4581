// Triangle meshes by the names data files use ("Ring"); the engine fills the catalogue at start from
// its mesh library, so a mesh collider names the same mesh its renderer draws.
#pragma once

#include <memory>
#include <string>

#include "engine/physics/TriangleMesh.hpp"

namespace engine::physics {

class NamedMeshes {
public:
    static void Register(const std::string& name, std::shared_ptr<const TriangleMesh> mesh);
    /// The mesh of that name, or null.
    static std::shared_ptr<const TriangleMesh> Find(const std::string& name);
};

}  // namespace engine::physics
