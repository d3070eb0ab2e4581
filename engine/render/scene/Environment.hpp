// Scene-layer look of a level's surroundings: sky colours, fog and the ambient light. The scene
// renderer uses the first active Environment it meets (the back end's defaults without one).
#pragma once

#include <glm/vec3.hpp>
#include <optional>
#include <string>

#include "engine/assets/TypeDescriptor.hpp"
#include "engine/core/Component.hpp"
#include "engine/render/Atmosphere.hpp"
#include "engine/render/Lights.hpp"

namespace engine::render {

class Environment final : public Component {
public:
    static void Describe(assets::TypeDescriptor<Environment>& d);

    Atmosphere Sky() const { return {_skyZenith, _skyHorizon, _fogColor, _fogStart, _fogEnd}; }
    AmbientLight Ambient() const { return {_ambientSky, _ambientGround}; }
    /// What is wrong with the stored values, for the validator: fog distances out of order or
    /// negative, colours outside 0..1. Empty when they are usable.
    std::optional<std::string> Problem() const;

private:
    static inline const Atmosphere DefaultSky{};
    static inline const AmbientLight DefaultAmbient{};

    glm::vec3 _skyZenith = DefaultSky.zenithColour;
    glm::vec3 _skyHorizon = DefaultSky.horizonColour;
    glm::vec3 _fogColor = DefaultSky.fogColour;
    float _fogStart = DefaultSky.fogStart;
    float _fogEnd = DefaultSky.fogEnd;
    glm::vec3 _ambientSky = DefaultAmbient.skyColour;
    glm::vec3 _ambientGround = DefaultAmbient.groundColour;
};

}  // namespace engine::render
