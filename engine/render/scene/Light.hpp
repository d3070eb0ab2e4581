// Scene-layer lights: a point light lights what lies within its range; a directional light (one per
// scene is used) lights everything from one direction, the object's forward axis, and casts shadows.
#pragma once

#include <glm/vec3.hpp>

#include "engine/assets/TypeDescriptor.hpp"
#include "engine/core/Component.hpp"

namespace engine::render {

enum class LightType { Point, Directional };

class Light final : public Component {
public:
    static void Describe(assets::TypeDescriptor<Light>& d);

    LightType Type() const { return _type; }
    const glm::vec3& Color() const { return _color; }
    float Intensity() const { return _intensity; }
    /// World units; point lights only.
    float Range() const { return _range; }

private:
    LightType _type = LightType::Point;
    glm::vec3 _color{1.0f, 1.0f, 1.0f};
    float _intensity = 1.0f;
    float _range = 10.0f;
};

}  // namespace engine::render
