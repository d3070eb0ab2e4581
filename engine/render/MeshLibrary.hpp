// The meshes that data files name: the primitives "Box", "Sphere", "Cylinder", "Cone", "Capsule",
// "Plane", "Ring" (an annulus of outer radius 0.5, so a ring scaled by s is s wide) and "Quad", and the
// models of ModelMeshes under their function's name ("Tank", "GunBarrel", ...). Built once, shared.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/MeshData.hpp"

namespace engine::render {

class MeshLibrary {
public:
    /// The mesh of that name, or null when there is none.
    static std::shared_ptr<const MeshData> Find(const std::string& name);
    static const std::vector<std::string>& Names();
};

}  // namespace engine::render
