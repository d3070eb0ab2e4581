// Editor debug shapes: a current colour and matrix, and the list of shapes drawn with them. The
// scene editor (or a test) reads the list; the game's renderer never draws it, so recording costs the
// game nothing visible. Process-wide, main thread only.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace engine::gizmos {

enum class GizmoShapeKind { Sphere, WireSphere, WireCube, WireHemisphere, Line, Icon };

/// One recorded shape, with the colour and matrix that were current when it was drawn.
struct GizmoShape {
    GizmoShapeKind kind = GizmoShapeKind::Sphere;
    glm::mat4 matrix{1.0f};
    /// RGBA in 0..1.
    glm::vec4 colour{1.0f};
    /// Centre (spheres, cubes) or position (icons), in the space of `matrix`.
    glm::vec3 center{0.0f};
    /// Edge lengths of a cube.
    glm::vec3 size{0.0f};
    /// Radius of a sphere or hemisphere.
    float radius = 0.0f;
    /// The pole direction of a hemisphere; the end of a line (`center` is its start).
    glm::vec3 direction{0.0f};
    /// Name of an icon.
    std::string icon;
};

class Gizmos {
public:
    /// The colour of shapes drawn from now on; white at first.
    static const glm::vec4& Colour();
    static void SetColour(const glm::vec4& colour);
    /// The matrix that places shapes drawn from now on; the identity at first.
    static const glm::mat4& Matrix();
    static void SetMatrix(const glm::mat4& matrix);

    static void DrawSphere(const glm::vec3& center, float radius);
    static void DrawWireSphere(const glm::vec3& center, float radius);
    static void DrawWireCube(const glm::vec3& center, const glm::vec3& size);
    /// The half of a wire sphere on the side of `pole` (a unit direction).
    static void DrawWireHemisphere(const glm::vec3& center, float radius, const glm::vec3& pole);
    static void DrawLine(const glm::vec3& from, const glm::vec3& to);
    static void DrawIcon(const glm::vec3& position, std::string name);

    /// The shapes drawn since the last Reset, in drawing order.
    static const std::vector<GizmoShape>& Recorded();
    /// Forgets the shapes and restores white and the identity matrix (the start of an editor repaint).
    static void Reset();
};

}  // namespace engine::gizmos
