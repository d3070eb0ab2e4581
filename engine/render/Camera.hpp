// The view camera and its matrices. The world is left-handed (x right, y up, z forward); the camera
// looks along its local +Z axis (rotation * (0, 0, 1)) with local +Y up and local +X to the right.
// The projection maps depth to OpenGL's -1..1 clip range.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

namespace engine::render {

struct Camera {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float verticalFovDegrees = 60.0f;
    /// Near and far clip distances, world units, 0 < near < far.
    float nearClip = 0.1f;
    float farClip = 500.0f;

    glm::vec3 Forward() const { return rotation * glm::vec3(0.0f, 0.0f, 1.0f); }
    glm::vec3 Up() const { return rotation * glm::vec3(0.0f, 1.0f, 0.0f); }
    glm::vec3 Right() const { return rotation * glm::vec3(1.0f, 0.0f, 0.0f); }
};

/// World to view space: the inverse of the camera's placement. View space keeps the camera's axes.
glm::mat4 ViewMatrix(const Camera& camera);
/// Left-handed perspective for `aspect` = width / height.
glm::mat4 ProjectionMatrix(const Camera& camera, float aspect);

/// Where a world point lands in a viewport of `viewportSize` pixels, origin top-left, y down; nothing
/// when the point is behind the camera.
std::optional<glm::vec2> WorldToScreen(const Camera& camera, glm::vec2 viewportSize, glm::vec3 worldPoint);

}  // namespace engine::render
