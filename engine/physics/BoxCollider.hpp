// Box colliders: a box of `Size` around `Center`, both in the object's local space, along its axes.
#pragma once

#include <glm/glm.hpp>

#include "engine/assets/TypeDescriptor.hpp"
#include "engine/physics/Collider.hpp"

namespace engine {
class SceneObject;
}

namespace engine::physics {

class BoxCollider final : public Collider {
public:
    /// The stored fields, as data files name them.
    static void Describe(assets::TypeDescriptor<BoxCollider>& d);

    ColliderShape Shape() const override { return ColliderShape::Box; }

    glm::vec3 Center() const { return _center; }
    /// Throws ArgumentError for a non-finite centre.
    void SetCenter(const glm::vec3& center);
    /// Full edge lengths, local units (default 1 x 1 x 1).
    glm::vec3 Size() const { return _size; }
    /// Throws ArgumentOutOfRangeError for a negative or non-finite edge.
    void SetSize(const glm::vec3& size);

private:
    friend class engine::SceneObject;
    BoxCollider() = default;

    void CheckShape() const override;
    glm::vec3 LocalCenter() const override { return _center; }
    BuiltShape BuildShape(const glm::vec3& scale) const override;
    physics::Bounds ShapeBounds(const ShapePose& pose) const override;
    glm::vec3 ShapeClosestPoint(const ShapePose& pose, const glm::vec3& point) const override;

    /// World half extents along the box's own axes.
    glm::vec3 HalfExtents(const glm::vec3& scale) const { return glm::abs(_size * scale) * 0.5f; }

    glm::vec3 _center{0.0f};
    glm::vec3 _size{1.0f};
};

}  // namespace engine::physics
