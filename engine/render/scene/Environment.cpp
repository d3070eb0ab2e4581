/*
 * Registers the environment's sky, fog and ambient values under their field names and checks them
 * for the validator. Problem tests the colours first, then the fog distances, and reports only the
 * first fault it finds, so fixing one value may bring up another.
 */
#include "engine/render/scene/Environment.hpp"

#include <cmath>
#include <utility>

namespace engine::render {
namespace {

// 1.5 rather than 1.500000.
std::string Number(float value) {
    // std::to_string gives six decimals. The point stops the trimming, so 100.000000 becomes
    // "100." and then "100", keeping its own zeros.
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

// Problem uses the same names in its messages, so a renamed field has to change in both places.
void Environment::Describe(assets::TypeDescriptor<Environment>& d) {
    d.Field("SkyZenith", &Environment::_skyZenith)
        .Field("SkyHorizon", &Environment::_skyHorizon)
        .Field("FogColor", &Environment::_fogColor)
        .Field("FogStart", &Environment::_fogStart)
        .Field("FogEnd", &Environment::_fogEnd)
        .Field("AmbientSky", &Environment::_ambientSky)
        .Field("AmbientGround", &Environment::_ambientGround);
}

std::optional<std::string> Environment::Problem() const {
    const std::pair<const char*, const glm::vec3*> colours[] = {{"SkyZenith", &_skyZenith},
                                                                {"SkyHorizon", &_skyHorizon},
                                                                {"FogColor", &_fogColor},
                                                                {"AmbientSky", &_ambientSky},
                                                                {"AmbientGround", &_ambientGround}};
    // The range test is negated as a whole so that NaN, which fails every comparison, is reported
    // too.
    for (const auto& [name, colour] : colours)
        for (int i = 0; i < 3; ++i)
            if (!((*colour)[i] >= 0.0f && (*colour)[i] <= 1.0f))
                return std::string("Environment.") + name + " has a channel of " + Number((*colour)[i]) +
                       ", outside 0..1";
    if (!(_fogStart >= 0.0f)) return "Environment.FogStart is " + Number(_fogStart) + ", below 0";
    // Equal distances are refused as well, so the fog range always has a positive length once this
    // passes.
    if (!(_fogEnd > _fogStart))
        return "Environment.FogEnd (" + Number(_fogEnd) + ") is not beyond FogStart (" + Number(_fogStart) + ")";
    return std::nullopt;
}

}  // namespace engine::render
