#include "engine/particles/EmitterShapes.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine::particles {
namespace {

// Cube root of a uniform draw spreads points evenly through the ball's volume.
EmissionPoint FromBall(const glm::vec3& direction, float radius, ParticleRandom& random) {
    return {direction * (radius * std::cbrt(random.Value())), direction};
}

glm::vec3 Tilted(float tilt, float azimuth) {
    return {std::sin(tilt) * std::cos(azimuth), std::sin(tilt) * std::sin(azimuth), std::cos(tilt)};
}

// Just short of 90 degrees: a flat "cone" would emit along its own base.
float ConeAngle(const ShapeModule& shape) {
    return glm::radians(std::clamp(shape.angle, 0.0f, 89.9f));
}

// Directions uniform over the cap of the cone around +Z.
glm::vec3 WithinCone(float angle, ParticleRandom& random) {
    const float cosTilt = random.Range(std::cos(angle), 1.0f);
    return Tilted(std::acos(cosTilt), random.Range(0.0f, glm::two_pi<float>()));
}

EmissionPoint FromCone(const ShapeModule& shape, ParticleRandom& random) {
    const float angle = ConeAngle(shape);
    const float radius = std::max(shape.radius, 0.0f);
    if (radius == 0.0f) return {glm::vec3(0.0f), WithinCone(angle, random)};
    // From the disc, tilting outwards with the distance from the axis: the full angle at the rim.
    const glm::vec2 disc = random.InsideUnitCircle();
    const float fromAxis = glm::length(disc);
    return {glm::vec3(disc * radius, 0.0f), Tilted(angle * fromAxis, std::atan2(disc.y, disc.x))};
}

}  // namespace

EmissionPoint SampleShape(const ShapeModule& shape, ParticleRandom& random) {
    if (!shape.enabled) return {glm::vec3(0.0f), glm::vec3(0, 0, 1)};
    const float radius = std::max(shape.radius, 0.0f);
    switch (shape.shape) {
        case EmitterShape::Sphere:
            return FromBall(random.OnUnitSphere(), radius, random);
        case EmitterShape::Hemisphere: {
            glm::vec3 direction = random.OnUnitSphere();
            direction.z = std::abs(direction.z);
            return FromBall(direction, radius, random);
        }
        case EmitterShape::Cone:
            return FromCone(shape, random);
        case EmitterShape::Box: {
            const glm::vec3 corner(random.Value() - 0.5f, random.Value() - 0.5f, random.Value() - 0.5f);
            return {corner * glm::max(shape.size, glm::vec3(0.0f)), WithinCone(ConeAngle(shape), random)};
        }
    }
    return {glm::vec3(0.0f), glm::vec3(0, 0, 1)};
}

}  // namespace engine::particles
