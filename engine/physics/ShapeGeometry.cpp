/*
 * Takes a transform's world pose and answers closest-point and bounds questions with pure
 * functions that share no state. The box query works in the box's own frame and rotates the result
 * back, while ball, segment and triangle queries stay in world space. Rotations are expected to be
 * unit quaternions and half extents non-negative.
 */
#include "engine/physics/ShapeGeometry.hpp"

#include <cmath>

#include "engine/core/Transform.hpp"

namespace engine::physics {

ShapePose PoseOf(const Transform& transform) {
    return ShapePose{transform.Position(), transform.Rotation(), transform.LossyScale()};
}

// The conjugate undoes the rotation only for a unit quaternion. In the box's frame the nearest
// point is a clamp per axis: with half extents of 1, local (3, 0.5, -2) becomes (1, 0.5, -1).
glm::vec3 ClosestPointOnBox(const glm::vec3& centre, const glm::quat& rotation, const glm::vec3& half,
                            const glm::vec3& point) {
    const glm::vec3 local = glm::conjugate(rotation) * (point - centre);
    const glm::vec3 clamped = glm::clamp(local, -half, half);
    // Returning the input itself keeps "inside" exact: the round trip through the rotation would not.
    if (clamped == local) return point;
    return centre + rotation * clamped;
}

glm::vec3 ClosestPointOnBall(const glm::vec3& centre, float radius, const glm::vec3& point) {
    const glm::vec3 offset = point - centre;
    const float distanceSquared = glm::dot(offset, offset);
    // Also covers a point at the centre, which would otherwise divide by a zero distance.
    if (distanceSquared <= radius * radius) return point;
    return centre + offset * (radius / std::sqrt(distanceSquared));
}

glm::vec3 ClosestPointOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& point) {
    const glm::vec3 ab = b - a;
    const float lengthSquared = glm::dot(ab, ab);
    if (lengthSquared == 0.0f) return a;
    // Clamping keeps the result between the ends: from (0,0,0) to (4,0,0), the point (6,1,0) gives
    // 24 / 16 = 1.5, cut to 1, which is b.
    const float t = glm::clamp(glm::dot(point - a, ab) / lengthSquared, 0.0f, 1.0f);
    return a + ab * t;
}

glm::vec3 ClosestPointOnTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& point) {
    // Voronoi regions of the vertices, then the edges, then the face.
    const glm::vec3 ab = b - a, ac = c - a, ap = point - a;
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return a;

    const glm::vec3 bp = point - b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;

    // vc, vb and va are signed areas opposite c, b and a, scaled alike; one at or below zero puts
    // the point beyond that edge. With a (0,0,0), b (4,0,0), c (0,4,0) and point (1,-2,0), d1 is
    // 4, d3 is -12 and vc is -128, so the result lies 4 / 16 along ab, at (1,0,0).
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));

    const glm::vec3 cp = point - c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;

    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));

    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));

    const float sum = va + vb + vc;
    if (sum == 0.0f) {
        // A triangle without area is its longest edge; the nearest of the three edges covers it.
        const glm::vec3 candidates[] = {ClosestPointOnSegment(a, b, point), ClosestPointOnSegment(b, c, point),
                                        ClosestPointOnSegment(c, a, point)};
        glm::vec3 best = candidates[0];
        for (const glm::vec3& candidate : candidates)
            if (DistanceSquared(candidate, point) < DistanceSquared(best, point)) best = candidate;
        return best;
    }
    // The areas become weights of b and c, and a takes the rest.
    return a + ab * (vb / sum) + ac * (vc / sum);
}

Bounds OrientedBoxBounds(const glm::vec3& centre, const glm::quat& rotation, const glm::vec3& half) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    // Each world half extent sums the box's half extents projected onto that world axis.
    glm::vec3 extent(0.0f);
    // glm matrices are indexed by column, so axes[column] is one box axis in world space. Without
    // the absolute value, opposite signs would cancel and shrink the bounds.
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row) extent[row] += std::abs(axes[column][row]) * half[column];
    return Bounds::FromMinMax(centre - extent, centre + extent);
}

}  // namespace engine::physics
