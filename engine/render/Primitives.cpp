/*
 * Builds each shape from strips swept around the y axis (AddLathe) or from flat quads
 * (AddFlatQuad). Both append their vertices first and then pass index triples to
 * AddTriangleFacingNormals, which picks the winding from the vertex normals. Callers therefore
 * have to give correct outward normals but may list corners in either direction. Faces that meet
 * at a sharp edge hold separate copies of the shared points, because a vertex carries a single
 * normal.
 */
#include "engine/render/Primitives.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <string>
#include <vector>

#include "engine/core/Errors.hpp"

namespace engine::render {

namespace {

// A point of a surface profile in the (radius, y) half plane, with its normal in that plane.
struct ProfilePoint {
    float radius;
    float y;
    // The two normal parts need not have unit length, since AddVertex normalizes them, but they
    // must not both be zero.
    float normalRadial;
    float normalY;
};

// Returns the new vertex's index; positions and normals grow together so that one index serves
// both.
std::uint32_t AddVertex(MeshData& mesh, glm::vec3 position, glm::vec3 normal) {
    mesh.positions.push_back(position);
    mesh.normals.push_back(glm::normalize(normal));
    return static_cast<std::uint32_t>(mesh.positions.size() - 1);
}

// Adds the triangle wound to face along its vertex normals; zero-area triangles (at a lathe's axis)
// are dropped.
void AddTriangleFacingNormals(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const glm::vec3& pa = mesh.positions[a];
    const glm::vec3 face = glm::cross(mesh.positions[b] - pa, mesh.positions[c] - pa);
    // The cross product is twice the triangle's area long and is compared squared, so areas below
    // about 5e-8 are dropped. The vertices stay in the mesh, which keeps the indices computed by
    // AddLathe valid.
    if (glm::dot(face, face) < 1e-14f) {
        return;
    }
    // The three normals are summed because they differ on curved strips; the sign of the dot
    // product then tells whether the order a, b, c already faces outward.
    const glm::vec3 normalSum = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
    if (glm::dot(face, normalSum) >= 0.0f) {
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    } else {
        mesh.indices.insert(mesh.indices.end(), {a, c, b});
    }
}

// Sweeps the profile polyline around the y axis: one smooth strip whose normals follow the profile.
// Separate calls give sharp edges between strips.
void AddLathe(MeshData& mesh, const std::vector<ProfilePoint>& profile, int segments) {
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    // One column more than there are segments: the last repeats the first column's place at the
    // full turn, so a quad's right-hand neighbour is simply index + 1, with no wrap-around.
    const auto columns = static_cast<std::uint32_t>(segments + 1);
    for (const ProfilePoint& p : profile) {
        for (int s = 0; s <= segments; ++s) {
            const float angle = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
            const float c = std::cos(angle);
            const float sn = std::sin(angle);
            AddVertex(mesh, {p.radius * c, p.y, p.radius * sn}, {p.normalRadial * c, p.normalY, p.normalRadial * sn});
        }
    }
    // Joins each row to the next one. With 3 segments (4 columns), row 1 and s = 2 give a = first
    // + 6, b = first + 7, c = first + 10 and d = first + 11.
    for (std::uint32_t row = 0; row + 1 < profile.size(); ++row) {
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            const std::uint32_t a = first + row * columns + s;
            const std::uint32_t b = a + 1;
            const std::uint32_t c = a + columns;
            const std::uint32_t d = c + 1;
            AddTriangleFacingNormals(mesh, a, b, d);
            AddTriangleFacingNormals(mesh, a, d, c);
        }
    }
}

// Flat quad from four corners in order around its edge.
void AddFlatQuad(MeshData& mesh, glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, glm::vec3 normal) {
    const std::uint32_t a = AddVertex(mesh, p0, normal);
    const std::uint32_t b = AddVertex(mesh, p1, normal);
    const std::uint32_t c = AddVertex(mesh, p2, normal);
    const std::uint32_t d = AddVertex(mesh, p3, normal);
    AddTriangleFacingNormals(mesh, a, b, c);
    AddTriangleFacingNormals(mesh, a, c, d);
}

// Fewer than 3 segments would enclose no area, and 0 would divide by zero in AddLathe's angle.
void RequireSegments(int segments, const char* primitive) {
    if (segments < 3) {
        throw ArgumentOutOfRangeError(std::string(primitive) + " needs at least 3 segments, not " +
                                      std::to_string(segments) + ".");
    }
}

// Quarter or half circle of radius 0.5 around (0, centreY), from latitude `fromAngle` to `toAngle`.
void AppendArc(std::vector<ProfilePoint>& profile, float centreY, float fromAngle, float toAngle, int steps) {
    // Both ends are included, so `steps` intervals append steps + 1 points. On a circle the
    // outward normal is the direction from the centre, hence c and s serve for the position and
    // the normal alike.
    for (int i = 0; i <= steps; ++i) {
        const float phi = fromAngle + (toAngle - fromAngle) * static_cast<float>(i) / static_cast<float>(steps);
        const float c = std::cos(phi);
        const float s = std::sin(phi);
        profile.push_back({0.5f * c, centreY + 0.5f * s, c, s});
    }
}

}  // namespace

MeshData Primitives::Box() {
    MeshData mesh;
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {-1.0f, 1.0f}) {
            glm::vec3 normal(0.0f);
            normal[axis] = side;
            glm::vec3 u(0.0f);
            glm::vec3 v(0.0f);
            // The two other axes span the face: for axis 1 (y), u runs along z and v along x.
            // Adding or subtracting both from the face centre gives its four corners.
            u[(axis + 1) % 3] = h;
            v[(axis + 2) % 3] = h;
            const glm::vec3 centre = normal * h;
            AddFlatQuad(mesh, centre - u - v, centre + u - v, centre + u + v, centre - u + v, normal);
        }
    }
    return mesh;
}

MeshData Primitives::Sphere(int segments) {
    RequireSegments(segments, "Sphere");
    MeshData mesh;
    std::vector<ProfilePoint> profile;
    // With 24 segments this makes 12 steps, so 13 rows of 25 vertices. The minimum of 2 keeps a
    // row at the equator even for 3 segments, where 3 / 2 would leave a single step from pole to
    // pole and no volume.
    AppendArc(profile, 0.0f, -glm::half_pi<float>(), glm::half_pi<float>(), std::max(2, segments / 2));
    AddLathe(mesh, profile, segments);
    return mesh;
}

MeshData Primitives::Cylinder(int segments) {
    RequireSegments(segments, "Cylinder");
    MeshData mesh;
    // The wall's normals point outward and the caps' point along y, so each is a strip of its own.
    // A cap runs from radius 0 to the rim; at the axis one triangle of each pair has no area and
    // is dropped, leaving a fan.
    AddLathe(mesh, {{0.5f, -0.5f, 1.0f, 0.0f}, {0.5f, 0.5f, 1.0f, 0.0f}}, segments);
    AddLathe(mesh, {{0.0f, 0.5f, 0.0f, 1.0f}, {0.5f, 0.5f, 0.0f, 1.0f}}, segments);
    AddLathe(mesh, {{0.0f, -0.5f, 0.0f, -1.0f}, {0.5f, -0.5f, 0.0f, -1.0f}}, segments);
    return mesh;
}

MeshData Primitives::Cone(int segments) {
    RequireSegments(segments, "Cone");
    MeshData mesh;
    // The side rises 1 over a radius of 0.5, so its normal leans up by half its outward part.
    const float length = std::sqrt(1.25f);
    // The tip is a full row of vertices at one point, so each column keeps its own slanted normal
    // there (about 0.894 outward, 0.447 up).
    AddLathe(mesh, {{0.5f, -0.5f, 1.0f / length, 0.5f / length}, {0.0f, 0.5f, 1.0f / length, 0.5f / length}}, segments);
    AddLathe(mesh, {{0.0f, -0.5f, 0.0f, -1.0f}, {0.5f, -0.5f, 0.0f, -1.0f}}, segments);
    return mesh;
}

MeshData Primitives::Capsule(int segments) {
    RequireSegments(segments, "Capsule");
    MeshData mesh;
    const int arcSteps = std::max(2, segments / 4);
    std::vector<ProfilePoint> profile;
    // The lower arc ends at (0.5, -0.5) and the upper one starts at (0.5, 0.5), both with
    // horizontal normals. Sweeping them as one profile makes the straight wall between those two
    // rows, with no seam in the shading.
    AppendArc(profile, -0.5f, -glm::half_pi<float>(), 0.0f, arcSteps);
    AppendArc(profile, 0.5f, 0.0f, glm::half_pi<float>(), arcSteps);
    AddLathe(mesh, profile, segments);
    return mesh;
}

MeshData Primitives::Plane() {
    MeshData mesh;
    AddFlatQuad(mesh, {-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}, {-0.5f, 0.0f, 0.5f},
                {0.0f, 1.0f, 0.0f});
    return mesh;
}

MeshData Primitives::Ring(float innerRadius, float outerRadius, int segments, float thickness) {
    RequireSegments(segments, "Ring");
    // Written as a negated condition so that NaN, which fails every ordered comparison, is
    // rejected too.
    if (!(innerRadius >= 0.0f && outerRadius > innerRadius)) {
        throw ArgumentOutOfRangeError("Ring radii need 0 <= inner < outer, not inner " + std::to_string(innerRadius) +
                                      " and outer " + std::to_string(outerRadius) + ".");
    }
    if (!(thickness > 0.0f)) {
        throw ArgumentOutOfRangeError("Ring thickness must be positive, not " + std::to_string(thickness) + ".");
    }
    MeshData mesh;
    const float h = thickness * 0.5f;
    AddLathe(mesh, {{innerRadius, h, 0.0f, 1.0f}, {outerRadius, h, 0.0f, 1.0f}}, segments);
    AddLathe(mesh, {{innerRadius, -h, 0.0f, -1.0f}, {outerRadius, -h, 0.0f, -1.0f}}, segments);
    AddLathe(mesh, {{outerRadius, -h, 1.0f, 0.0f}, {outerRadius, h, 1.0f, 0.0f}}, segments);
    // With an inner radius of 0 there is no hole: the top and bottom strips close into discs and
    // an inner wall would have no area. Otherwise its normals point towards the axis.
    if (innerRadius > 0.0f) {
        AddLathe(mesh, {{innerRadius, -h, -1.0f, 0.0f}, {innerRadius, h, -1.0f, 0.0f}}, segments);
    }
    return mesh;
}

MeshData Primitives::Quad() {
    MeshData mesh;
    // These corners run so that their cross product points to +z, against the given normal, so
    // AddTriangleFacingNormals swaps the last two indices of both triangles.
    AddFlatQuad(mesh, {-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f},
                {0.0f, 0.0f, -1.0f});
    return mesh;
}

}  // namespace engine::render
