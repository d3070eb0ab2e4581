/*
 * Turns a camera's placement into view and projection matrices, and chains both to find the pixel
 * a world point falls on.
 */
#include "engine/render/Camera.hpp"

#include <glm/gtc/matrix_transform.hpp>

namespace engine::render {

glm::mat4 ViewMatrix(const Camera& camera) {
    const glm::mat4 placement = glm::translate(glm::mat4(1.0f), camera.position) * glm::mat4_cast(camera.rotation);
    return glm::inverse(placement);
}

glm::mat4 ProjectionMatrix(const Camera& camera, float aspect) {
    return glm::perspectiveLH_NO(glm::radians(camera.verticalFovDegrees), aspect, camera.nearClip, camera.farClip);
}

std::optional<glm::vec2> WorldToScreen(const Camera& camera, glm::vec2 viewportSize, glm::vec3 worldPoint) {
    const glm::vec4 clip =
        ProjectionMatrix(camera, viewportSize.x / viewportSize.y) * ViewMatrix(camera) * glm::vec4(worldPoint, 1.0f);
    // For this projection w equals the view-space depth, so dividing by zero or a negative value
    // would fail or mirror the point.
    if (clip.w <= 0.0f) {
        return std::nullopt;
    }
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // In an 800 x 600 viewport, NDC (0, 0.5) lands on (400, 150).
    return glm::vec2((ndc.x * 0.5f + 0.5f) * viewportSize.x, (0.5f - ndc.y * 0.5f) * viewportSize.y);
}

}  // namespace engine::render
