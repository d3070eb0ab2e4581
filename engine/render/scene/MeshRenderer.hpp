// Scene-layer drawing components: a mesh renderer draws one mesh of the mesh library in one colour
// with the object's transform. The scene renderer registers it with the back end by handle.
#pragma once

#include <glm/vec4.hpp>
#include <string>

#include "engine/assets/TypeDescriptor.hpp"
#include "engine/core/Component.hpp"

namespace engine::render {

class MeshRenderer final : public Component {
public:
    static void Describe(assets::TypeDescriptor<MeshRenderer>& d);

    /// Name of a mesh of the mesh library (see MeshLibrary.hpp).
    const std::string& Mesh() const { return _mesh; }
    const glm::vec4& Color() const { return _color; }
    void SetColor(const glm::vec4& color) { _color = color; }
    float Emissive() const { return _emissive; }
    bool Unlit() const { return _unlit; }
    bool CastShadows() const { return _castShadows; }

private:
    std::string _mesh = "Box";
    glm::vec4 _color{0.8f, 0.8f, 0.8f, 1.0f};
    float _emissive = 0.0f;
    bool _unlit = false;
    bool _castShadows = true;
};

}  // namespace engine::render
