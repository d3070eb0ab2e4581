/*
 * Ranks point lights by their pull on the viewer and fits an orthographic light projection around
 * a box. Both functions work from their arguments alone and keep no state between calls.
 */
#include "engine/render/Lights.hpp"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Errors.hpp"

namespace engine::render {

std::vector<std::size_t> SelectPointLights(const std::vector<PointLight>& lights, glm::vec3 viewer,
                                           std::size_t maxCount) {
    struct Candidate {
        std::size_t index;
        float weight;
    };
    std::vector<Candidate> candidates;
    for (std::size_t i = 0; i < lights.size(); ++i) {
        const PointLight& light = lights[i];
        // Skipping a range of zero or less also keeps the division below well defined.
        if (!light.enabled || light.intensity <= 0.0f || light.range <= 0.0f) {
            continue;
        }
        // Distance in multiples of the light's range: a strong light far away can lose to a weak one
        // close by.
        const float reach = glm::length(light.position - viewer) / light.range;
        // With intensity 4 and range 5, a light 10 units away has reach 2 and weight 4 / 5 = 0.8,
        // so it loses to one of intensity 1 right at the viewer, whose weight is 1.
        candidates.push_back({i, light.intensity / (1.0f + reach * reach)});
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.weight > b.weight; });
    std::vector<std::size_t> selected;
    for (std::size_t i = 0; i < candidates.size() && i < maxCount; ++i) {
        selected.push_back(candidates[i].index);
    }
    return selected;
}

glm::mat4 ShadowMatrix(glm::vec3 direction, const Bounds& region) {
    if (glm::dot(direction, direction) < 1e-12f) {
        throw ArgumentError("The directional light needs a non-zero direction.");
    }
    const glm::vec3 forward = glm::normalize(direction);
    // When the light is nearly vertical, the y axis would be almost parallel to it and lookAt's
    // cross product would collapse, so z serves as up.
    const glm::vec3 up = std::abs(forward.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec3 centre = region.Centre();
    // The eye's distance from the centre is arbitrary, since the depth range is fitted to the
    // corners below.
    const glm::mat4 view = glm::lookAtLH(centre - forward, centre, up);

    glm::vec3 lo(INFINITY);
    glm::vec3 hi(-INFINITY);
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of `corner` pick min or max per axis: 5 is binary 101, so max x, min y, max z.
        const glm::vec3 p((corner & 1) ? region.max.x : region.min.x, (corner & 2) ? region.max.y : region.min.y,
                          (corner & 4) ? region.max.z : region.min.z);
        const glm::vec3 inLight = glm::vec3(view * glm::vec4(p, 1.0f));
        lo = glm::min(lo, inLight);
        hi = glm::max(hi, inLight);
    }
    // A little slack so that geometry on the region's faces is not clipped, and a flat region still
    // has depth.
    const glm::vec3 slack = glm::max((hi - lo) * 0.02f, glm::vec3(0.05f));
    lo -= slack;
    hi += slack;
    return glm::orthoLH_NO(lo.x, hi.x, lo.y, hi.y, lo.z, hi.z) * view;
}

}  // namespace engine::render
