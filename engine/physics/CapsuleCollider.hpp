// Capsule colliders: a cylinder capped by two half balls, `Height` long end to end (caps included)
// along the local axis `Direction` (0, 1, 2 = x, y, z), `Radius` wide, around `Center`. Under scale the
// height follows the scale of its axis and the radius the larger of the other two; a height below
// twice the radius makes a ball.
#pragma once

#include <glm/glm.hpp>

#include "engine/assets/TypeDescriptor.hpp"
#include "engine/physics/Collider.hpp"

namespace engine {
class SceneObject;
}

namespace engine::physics {

class CapsuleCollider final : public Collider {
public:
    /// The stored fields, as data files name them.
    static void Describe(assets::TypeDescriptor<CapsuleCollider>& d);

    ColliderShape Shape() const override { return ColliderShape::Capsule; }

    glm::vec3 Center() const { return _center; }
    /// Throws ArgumentError for a non-finite centre.
    void SetCenter(const glm::vec3& center);
    /// Local units (default 0.5).
    float Radius() const { return _radius; }
    /// Throws ArgumentOutOfRangeError for a negative or non-finite radius.
    void SetRadius(float radius);
    /// End to end, local units (default 2).
    float Height() const { return _height; }
    /// Throws ArgumentOutOfRangeError for a negative or non-finite height.
    void SetHeight(float height);
    /// 0, 1 or 2 for the local x, y or z axis (default 1).
    int Direction() const { return _direction; }
    /// Throws ArgumentOutOfRangeError outside 0..2.
    void SetDirection(int direction);

private:
    friend class engine::SceneObject;
    CapsuleCollider() = default;

    /// Radius and half the distance between the cap centres, under `scale`.
    struct Extent {
        float radius;
        float halfSegment;
    };
    Extent ScaledExtent(const glm::vec3& scale) const;
    /// The capsule in world space: the segment between its cap centres and its radius.
    struct Core {
        glm::vec3 a;
        glm::vec3 b;
        float radius;
    };
    Core WorldCore(const ShapePose& pose) const;

    void CheckShape() const override;
    glm::vec3 LocalCenter() const override { return _center; }
    BuiltShape BuildShape(const glm::vec3& scale) const override;
    physics::Bounds ShapeBounds(const ShapePose& pose) const override;
    glm::vec3 ShapeClosestPoint(const ShapePose& pose, const glm::vec3& point) const override;

    glm::vec3 _center{0.0f};
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

}  // namespace engine::physics
