#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/assets/TypeDescriptor.hpp"
#include "engine/core/Component.hpp"

namespace Code::VantrelCodeSubmodule::CollisionHandling {

/// An editable box shape: plain data shown and saved by the scene editor; it neither collides nor
/// draws. The toolkit carries the same shape in two namespaces; `Owner` tells the two types apart.
template <class Owner>
class CustomCubeColliderOf : public engine::Component {
public:
    static void Describe(engine::assets::TypeDescriptor<CustomCubeColliderOf>& d) {
        d.Field("Size", &CustomCubeColliderOf::_size)
            .Field("Center", &CustomCubeColliderOf::_center)
            .Field("Color", &CustomCubeColliderOf::_color);
    }

    const glm::vec3& Size() const { return _size; }
    /// Stored as given, unchecked (negative sizes included).
    void SetSize(const glm::vec3& size) { _size = size; }
    const glm::vec3& Center() const { return _center; }
    void SetCenter(const glm::vec3& center) { _center = center; }
    /// RGBA in 0..1; set only through the stored data.
    const glm::vec4& Color() const { return _color; }

private:
    glm::vec3 _size{1.0f, 1.0f, 1.0f};
    glm::vec3 _center{0.0f};
    glm::vec4 _color{0.0f, 1.0f, 1.0f, 1.0f};
};

using CustomCubeCollider = CustomCubeColliderOf<struct CollisionHandlingShapes>;

}  // namespace Code::VantrelCodeSubmodule::CollisionHandling
