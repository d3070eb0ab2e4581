// Sphere colliders: a ball of `Radius` around `Center` (local space). Under a non-uniform scale the
// ball stays round, its radius scaled by the largest axis scale.
#pragma once

#include <glm/glm.hpp>

#include "engine/assets/TypeDescriptor.hpp"
#include "engine/physics/Collider.hpp"

namespace engine {
class SceneObject;
}

namespace engine::physics {

class SphereCollider final : public Collider {
public:
    /// The stored fields, as data files name them.
    static void Describe(assets::TypeDescriptor<SphereCollider>& d);

    ColliderShape Shape() const override { return ColliderShape::Sphere; }

    glm::vec3 Center() const { return _center; }
    /// Throws ArgumentError for a non-finite centre.
    void SetCenter(const glm::vec3& center);
    /// Local units (default 0.5).
    float Radius() const { return _radius; }
    /// Throws ArgumentOutOfRangeError for a negative or non-finite radius.
    void SetRadius(float radius);

private:
    friend class engine::SceneObject;
    SphereCollider() = default;

    void CheckShape() const override;
    glm::vec3 LocalCenter() const override { return _center; }
    BuiltShape BuildShape(const glm::vec3& scale) const override;
    physics::Bounds ShapeBounds(const ShapePose& pose) const override;
    glm::vec3 ShapeClosestPoint(const ShapePose& pose, const glm::vec3& point) const override;

    float WorldRadius(const glm::vec3& scale) const;

    glm::vec3 _center{0.0f};
    float _radius = 0.5f;
};

}  // namespace engine::physics
