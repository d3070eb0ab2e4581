#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/assets/TypeDescriptor.hpp"
#include "engine/core/Component.hpp"

namespace Code::VantrelCodeSubmodule::CollisionHandling {

/// An editable sphere shape: plain data shown and saved by the scene editor; it neither collides nor
/// draws. The toolkit carries the same shape in two namespaces; `Owner` tells the two types apart.
template <class Owner>
class CustomSphereColliderOf : public engine::Component {
public:
    static void Describe(engine::assets::TypeDescriptor<CustomSphereColliderOf>& d) {
        d.Field("Radius", &CustomSphereColliderOf::_radius)
            .Field("Center", &CustomSphereColliderOf::_center)
            .Field("Color", &CustomSphereColliderOf::_color);
    }

    float Radius() const { return _radius; }
    /// Stored as given, unchecked.
    void SetRadius(float radius) { _radius = radius; }
    const glm::vec3& Center() const { return _center; }
    void SetCenter(const glm::vec3& center) { _center = center; }
    /// RGBA in 0..1; set only through the stored data.
    const glm::vec4& Color() const { return _color; }

private:
    float _radius = 1.0f;
    glm::vec3 _center{0.0f};
    glm::vec4 _color{0.0f, 1.0f, 1.0f, 1.0f};
};

using CustomSphereCollider = CustomSphereColliderOf<struct CollisionHandlingShapes>;

}  // namespace Code::VantrelCodeSubmodule::CollisionHandling
