#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/assets/TypeDescriptor.hpp"
#include "engine/core/Component.hpp"

namespace Code::VantrelCodeSubmodule::CollisionHandling {

/// An editable flat rectangle: plain data shown and saved by the scene editor; it neither collides
/// nor draws. The toolkit carries the same shape in two namespaces; `Owner` tells the two types apart.
template <class Owner>
class CustomPlaneColliderOf : public engine::Component {
public:
    static void Describe(engine::assets::TypeDescriptor<CustomPlaneColliderOf>& d) {
        d.Field("Size", &CustomPlaneColliderOf::_size)
            .Field("Center", &CustomPlaneColliderOf::_center)
            .Field("Color", &CustomPlaneColliderOf::_color);
    }

    /// Zero until set: unlike the other shapes, a new plane has no size.
    const glm::vec2& Size() const { return _size; }
    /// Stored as given, unchecked (negative sizes included).
    void SetSize(const glm::vec2& size) { _size = size; }
    const glm::vec3& Center() const { return _center; }
    void SetCenter(const glm::vec3& center) { _center = center; }
    /// RGBA in 0..1; set only through the stored data.
    const glm::vec4& Color() const { return _color; }

private:
    glm::vec2 _size{0.0f};
    glm::vec3 _center{0.0f};
    glm::vec4 _color{0.0f, 1.0f, 1.0f, 1.0f};
};

using CustomPlaneCollider = CustomPlaneColliderOf<struct CollisionHandlingShapes>;

}  // namespace Code::VantrelCodeSubmodule::CollisionHandling
