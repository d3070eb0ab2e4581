// Built-in meshes, all centred at the origin in the left-handed world (x right, y up, z forward):
// the scene layer scales and places them with instance transforms.
#pragma once

#include "engine/render/MeshData.hpp"

namespace engine::render {

class Primitives {
public:
    /// Unit cube, -0.5..0.5 on every axis, flat normals.
    static MeshData Box();
    /// Sphere of radius 0.5; `segments` (>= 3) around the y axis, half as many from pole to pole.
    static MeshData Sphere(int segments = 24);
    /// Cylinder of height 1 along y (-0.5..0.5) and radius 0.5, capped; `segments` >= 3.
    static MeshData Cylinder(int segments = 24);
    /// Cone of height 1 along y (-0.5..0.5), base radius 0.5 at the bottom, capped; `segments` >= 3.
    static MeshData Cone(int segments = 24);
    /// Capsule of radius 0.5 and total height 2 along y (hemisphere centres at y = +-0.5).
    static MeshData Capsule(int segments = 24);
    /// 1 x 1 square in the xz plane, normal +y.
    static MeshData Plane();
    /// Flat annulus in the xz plane between the two radii, `thickness` high along y (centred on y = 0)
    /// so that it also serves as a mesh collider. Needs 0 <= inner < outer, thickness > 0, segments >= 3.
    static MeshData Ring(float innerRadius, float outerRadius, int segments = 48, float thickness = 0.02f);
    /// 1 x 1 square in the xy plane facing -z: the corner offsets of a particle sprite.
    static MeshData Quad();
};

}  // namespace engine::render
