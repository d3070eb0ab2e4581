/*
 * Keeps one process-wide drawing state and appends a shape to its list for each draw call. Record
 * copies the current colour and matrix into the new shape, so later setter calls affect only later
 * shapes; the draw function then fills in the fields its kind uses.
 */
#include "engine/gizmos/Gizmos.hpp"

#include <utility>

namespace engine::gizmos {

namespace {

struct GizmoState {
    glm::vec4 colour{1.0f};
    glm::mat4 matrix{1.0f};
    std::vector<GizmoShape> shapes;
};

// Built on first use, so it is ready even for calls made during static initialisation.
GizmoState& State() {
    static GizmoState state;
    return state;
}

// The reference is valid only until the next shape is appended, which may reallocate the list, so
// callers finish the shape at once.
GizmoShape& Record(GizmoShapeKind kind, const glm::vec3& center) {
    GizmoState& state = State();
    GizmoShape& shape = state.shapes.emplace_back();
    shape.kind = kind;
    shape.matrix = state.matrix;
    shape.colour = state.colour;
    shape.center = center;
    return shape;
}

}  // namespace

const glm::vec4& Gizmos::Colour() {
    return State().colour;
}
void Gizmos::SetColour(const glm::vec4& colour) {
    State().colour = colour;
}
const glm::mat4& Gizmos::Matrix() {
    return State().matrix;
}
void Gizmos::SetMatrix(const glm::mat4& matrix) {
    State().matrix = matrix;
}

void Gizmos::DrawSphere(const glm::vec3& center, float radius) {
    Record(GizmoShapeKind::Sphere, center).radius = radius;
}

void Gizmos::DrawWireSphere(const glm::vec3& center, float radius) {
    Record(GizmoShapeKind::WireSphere, center).radius = radius;
}

void Gizmos::DrawWireCube(const glm::vec3& center, const glm::vec3& size) {
    Record(GizmoShapeKind::WireCube, center).size = size;
}

void Gizmos::DrawWireHemisphere(const glm::vec3& center, float radius, const glm::vec3& pole) {
    GizmoShape& shape = Record(GizmoShapeKind::WireHemisphere, center);
    shape.radius = radius;
    shape.direction = pole;
}

void Gizmos::DrawLine(const glm::vec3& from, const glm::vec3& to) {
    Record(GizmoShapeKind::Line, from).direction = to;
}

void Gizmos::DrawIcon(const glm::vec3& position, std::string name) {
    Record(GizmoShapeKind::Icon, position).icon = std::move(name);
}

const std::vector<GizmoShape>& Gizmos::Recorded() {
    return State().shapes;
}

void Gizmos::Reset() {
    // A reference obtained from Recorded stays valid but then sees an empty list.
    State() = GizmoState{};
}

}  // namespace engine::gizmos
