// Mesh colliders: the triangles of a TriangleMesh (local space, scaled with the object), shared with
// whoever else holds the mesh. A triangle mesh is a surface with no inside: a ball overlaps it when it
// touches a triangle, and ClosestPoint gives the nearest point on a triangle, found by walking every
// triangle. Bounds enclose the mesh's positions. Without a mesh (or with one without triangles) the
// collider has no shape: queries never find it, its bounds are an empty box at the object's origin
// and ClosestPoint answers that origin. Only static or kinematic bodies may carry one.
#pragma once

#include <memory>
#include <string>

#include "engine/assets/TypeDescriptor.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/TriangleMesh.hpp"

namespace engine {
class SceneObject;
}

namespace engine::physics {

class MeshCollider final : public Collider {
public:
    /// The stored fields, as data files name them.
    static void Describe(assets::TypeDescriptor<MeshCollider>& d);

    ColliderShape Shape() const override { return ColliderShape::Mesh; }

    const std::shared_ptr<const TriangleMesh>& Mesh() const { return _mesh; }
    /// Null clears the shape. Throws ArgumentError when the index count is not a multiple of three or
    /// an index is past the positions (the collider keeps its old mesh then).
    void SetMesh(std::shared_ptr<const TriangleMesh> mesh);

    void Awake() override;

private:
    friend class engine::SceneObject;
    MeshCollider() = default;

    /// The mesh with Bullet's view of it and its bounding volume tree, shared with the built shapes.
    struct Geometry;

    BuiltShape BuildShape(const glm::vec3& scale) const override;
    physics::Bounds ShapeBounds(const ShapePose& pose) const override;
    glm::vec3 ShapeClosestPoint(const ShapePose& pose, const glm::vec3& point) const override;
    bool ShapeOverlapsSphere(const ShapePose& pose, const glm::vec3& centre, float radius) const override;

    std::shared_ptr<const TriangleMesh> _mesh;
    /// The named mesh a data file gave ("Ring"), resolved when the collider wakes.
    std::string _meshName;
    std::shared_ptr<const Geometry> _geometry;
};

}  // namespace engine::physics
