/*
 * Binds a light's serialized field names to its members, with the type written as the text Point
 * or Directional.
 */
#include "engine/render/scene/Light.hpp"

namespace engine::render {

void Light::Describe(assets::TypeDescriptor<Light>& d) {
    d.Enum("Type", &Light::_type,
           {{"Point", static_cast<int>(LightType::Point)}, {"Directional", static_cast<int>(LightType::Directional)}})
        .Field("Color", &Light::_color)
        .Field("Intensity", &Light::_intensity)
        .Field("Range", &Light::_range);
}

}  // namespace engine::render
