#include "engine/cameras/CameraFraming.hpp"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <limits>

namespace engine::cameras {
namespace {

// One screen axis of the fit. With the camera at offset `side` along that axis and depth `depth` along
// its forward axis, a point at (s, z) in the camera's axes shows between the normalised edges low..high
// exactly when low·k·(z - depth) <= s - side <= high·k·(z - depth), k the tangent of the half field of
// view. Each side gives a linear bound on (side, depth); the two meet at the deepest depth that fits.
struct AxisFit {
    float kLow, kHigh, boundLow, boundHigh;
    /// The deepest depth (closest to the points) at which some side offset fits.
    float depth;

    /// Of the side offsets that fit at `chosenDepth` (no deeper than `depth`), the one that puts the points
    /// `towardsHigh` of the way from the low edge to the high edge of the room left.
    float SideAt(float chosenDepth, float towardsHigh) const {
        const float pointsAtHighEdge = kHigh * chosenDepth - boundHigh;
        const float pointsAtLowEdge = kLow * chosenDepth + boundLow;
        return pointsAtLowEdge + (pointsAtHighEdge - pointsAtLowEdge) * towardsHigh;
    }
};

AxisFit FitAxis(const std::vector<glm::vec2>& sideAndDepth, float low, float high, float tangent) {
    AxisFit fit{};
    fit.kLow = low * tangent;
    fit.kHigh = high * tangent;
    fit.boundHigh = std::numeric_limits<float>::max();
    fit.boundLow = std::numeric_limits<float>::max();
    for (const glm::vec2 p : sideAndDepth) {
        fit.boundHigh = std::min(fit.boundHigh, fit.kHigh * p.y - p.x);
        fit.boundLow = std::min(fit.boundLow, p.x - fit.kLow * p.y);
    }
    fit.depth = (fit.boundHigh + fit.boundLow) / (fit.kHigh - fit.kLow);
    return fit;
}

}  // namespace

std::optional<glm::vec3> FramedPosition(const render::Camera& view, glm::vec2 viewport,
                                        const std::vector<glm::vec3>& points, glm::vec4 insetPixels, glm::vec2 anchor) {
    if (points.empty() || viewport.x < 1.0f || viewport.y < 1.0f) return std::nullopt;
    // The free rectangle in normalised device coordinates (y up).
    const float left = 2.0f * insetPixels.w / viewport.x - 1.0f;
    const float right = 1.0f - 2.0f * insetPixels.y / viewport.x;
    const float bottom = 2.0f * insetPixels.z / viewport.y - 1.0f;
    const float top = 1.0f - 2.0f * insetPixels.x / viewport.y;
    if (!(right > left && top > bottom)) return std::nullopt;

    const glm::vec3 rightAxis = view.Right(), upAxis = view.Up(), forwardAxis = view.Forward();
    std::vector<glm::vec2> horizontal, vertical;
    float nearestDepth = std::numeric_limits<float>::max();
    for (const glm::vec3& p : points) {
        const float depth = glm::dot(p, forwardAxis);
        horizontal.emplace_back(glm::dot(p, rightAxis), depth);
        vertical.emplace_back(glm::dot(p, upAxis), depth);
        nearestDepth = std::min(nearestDepth, depth);
    }
    const float tanVertical = std::tan(glm::radians(view.verticalFovDegrees) * 0.5f);
    const float tanHorizontal = tanVertical * viewport.x / viewport.y;
    const AxisFit x = FitAxis(horizontal, left, right, tanHorizontal);
    const AxisFit y = FitAxis(vertical, bottom, top, tanVertical);
    // The tighter axis decides the depth; every point also stays beyond the near clip.
    const float depth = std::min({x.depth, y.depth, nearestDepth - 2.0f * view.nearClip});
    if (!std::isfinite(depth)) return std::nullopt;
    // The anchor counts from the top-left; the camera's up axis points the other way.
    anchor = glm::clamp(anchor, 0.0f, 1.0f);
    return x.SideAt(depth, anchor.x) * rightAxis + y.SideAt(depth, 1.0f - anchor.y) * upAxis + depth * forwardAxis;
}

}  // namespace engine::cameras
