// Where a new particle starts and which way it flies, drawn from the emitter's shape. Results are in
// the emitter's own space: the system carries them into its simulation space.
#pragma once

#include <glm/glm.hpp>

#include "engine/particles/ParticleModules.hpp"
#include "engine/particles/ParticleRandom.hpp"

namespace engine::particles {

struct EmissionPoint {
    glm::vec3 position;
    /// Unit length.
    glm::vec3 direction;
};

EmissionPoint SampleShape(const ShapeModule& shape, ParticleRandom& random);

}  // namespace engine::particles
