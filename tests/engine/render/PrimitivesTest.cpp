/*
 * Checks the generated basic shapes by measuring their geometry instead of comparing vertex lists.
 * One parameterised group tests normals, winding and bounds for each listed shape. A second group
 * integrates the volume of the closed ones, which also exposes triangles facing inwards. The plain
 * tests then cover what is particular to one shape, and the arguments that must be refused. Meshes
 * are built inside each test, so nothing is shared but constants.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <string>

#include "engine/core/Errors.hpp"
#include "engine/render/Primitives.hpp"

namespace engine::render {
namespace {

// The shape is held as a callable, so its arguments are fixed in the case and the mesh is built
// only when a test runs.
struct PrimitiveCase {
    std::string name;
    std::function<MeshData()> make;
    Bounds bounds;
};

struct ClosedCase {
    std::string name;
    std::function<MeshData()> make;
    /// The faceted shape is a little smaller than the smooth one, hence the tolerance.
    float volume;
    float tolerance;
};

// Signed volume by the divergence theorem: positive only when every triangle winds outwards.
float SignedVolume(const MeshData& mesh) {
    float volume = 0.0f;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const glm::vec3& a = mesh.positions[mesh.indices[i]];
        const glm::vec3& b = mesh.positions[mesh.indices[i + 1]];
        const glm::vec3& c = mesh.positions[mesh.indices[i + 2]];
        // A triangle and the origin span a tetrahedron of volume a . (b x c) / 6, negative when
        // the triangle faces the origin. Over a closed surface the parts outside the solid cancel
        // out. An open one such as Plane has no such meaning, so it is not among the closed cases.
        volume += glm::dot(a, glm::cross(b, c)) / 6.0f;
    }
    return volume;
}

class PrimitiveShapes : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveShapes, AreWellFormedWithUnitNormals) {
    const MeshData mesh = GetParam().make();
    EXPECT_NO_THROW(ValidateMeshData(mesh));
    for (const glm::vec3& n : mesh.normals) {
        EXPECT_NEAR(glm::length(n), 1.0f, 1e-5f);
    }
}

TEST_P(PrimitiveShapes, TrianglesWindTowardsTheirNormals) {
    const MeshData mesh = GetParam().make();
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const std::uint32_t a = mesh.indices[i];
        const std::uint32_t b = mesh.indices[i + 1];
        const std::uint32_t c = mesh.indices[i + 2];
        const glm::vec3 face = glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
        // Stops the test before a zero vector is normalised to NaN, and names the triangle by its
        // position in the index list.
        ASSERT_GT(glm::length(face), 0.0f) << "degenerate triangle " << i / 3;
        for (const std::uint32_t v : {a, b, c}) {
            // Only the sign is tested, because the smooth normals of a sphere lean away from the
            // flat facet between them.
            ASSERT_GT(glm::dot(glm::normalize(face), mesh.normals[v]), 0.0f) << "triangle " << i / 3;
        }
    }
}

TEST_P(PrimitiveShapes, FillTheirDocumentedBounds) {
    const Bounds bounds = ComputeBounds(GetParam().make());
    for (int axis = 0; axis < 3; ++axis) {
        // Both sides are compared for closeness, so a shape that is too small fails just as one
        // that is too large.
        EXPECT_NEAR(bounds.min[axis], GetParam().bounds.min[axis], 1e-5f) << "axis " << axis;
        EXPECT_NEAR(bounds.max[axis], GetParam().bounds.max[axis], 1e-5f) << "axis " << axis;
    }
}

const Bounds UnitCube{{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}};
constexpr float Pi = glm::pi<float>();

// Three segments put the sphere's widest points at 0, 120 and 240 degrees on a circle of radius
// 0.5: x is 0.5 or 0.5 cos 120 = -0.25, and z reaches 0.5 sin 120 = 0.433013. Segment counts of 32
// and 64 are divisible by four, so those shapes touch their full extent on both axes. A thickness
// of 0.1 gives y = -0.05 to 0.05.
INSTANTIATE_TEST_SUITE_P(
    Primitives, PrimitiveShapes,
    ::testing::Values(
        PrimitiveCase{"Box", [] { return Primitives::Box(); }, UnitCube},
        PrimitiveCase{"Sphere", [] { return Primitives::Sphere(32); }, UnitCube},
        PrimitiveCase{"CoarseSphere",
                      [] { return Primitives::Sphere(3); },
                      {{-0.25f, -0.5f, -0.433013f}, {0.5f, 0.5f, 0.433013f}}},
        PrimitiveCase{"Cylinder", [] { return Primitives::Cylinder(32); }, UnitCube},
        PrimitiveCase{"Capsule", [] { return Primitives::Capsule(32); }, {{-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}}},
        PrimitiveCase{"Plane", [] { return Primitives::Plane(); }, {{-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}}},
        PrimitiveCase{"Ring",
                      [] { return Primitives::Ring(0.8f, 1.0f, 64, 0.1f); },
                      {{-1.0f, -0.05f, -1.0f}, {1.0f, 0.05f, 1.0f}}},
        PrimitiveCase{"Disc",
                      [] { return Primitives::Ring(0.0f, 2.0f, 64, 0.1f); },
                      {{-2.0f, -0.05f, -2.0f}, {2.0f, 0.05f, 2.0f}}},
        PrimitiveCase{"Quad", [] { return Primitives::Quad(); }, {{-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}}}),
    [](const ::testing::TestParamInfo<PrimitiveCase>& info) { return info.param.name; });

class ClosedPrimitives : public ::testing::TestWithParam<ClosedCase> {};

TEST_P(ClosedPrimitives, EncloseTheirVolumeWithOutwardTriangles) {
    // The expected volumes are positive, so a mesh turned inside out fails with the right size but
    // the wrong sign.
    EXPECT_NEAR(SignedVolume(GetParam().make()), GetParam().volume, GetParam().tolerance);
}

// The coarse sphere's triangle has area 0.32476, and two pyramids of height 0.5 on it hold 2 x
// 0.32476 x 0.5 / 3 = 0.108253. The capsule is a cylinder of height 1 plus one full sphere from
// its two caps. The ring is the outer disc less the inner one, times the thickness.
INSTANTIATE_TEST_SUITE_P(
    Primitives, ClosedPrimitives,
    ::testing::Values(
        ClosedCase{"Box", [] { return Primitives::Box(); }, 1.0f, 1e-5f},
        ClosedCase{"Sphere", [] { return Primitives::Sphere(32); }, 4.0f / 3.0f * Pi * 0.125f, 0.02f},
        // Three segments: two pyramids on an equilateral triangle of circumradius 0.5.
        ClosedCase{"CoarseSphere", [] { return Primitives::Sphere(3); }, 0.108253f, 1e-5f},
        ClosedCase{"Cylinder", [] { return Primitives::Cylinder(32); }, Pi * 0.25f, 0.02f},
        ClosedCase{"Capsule", [] { return Primitives::Capsule(32); }, Pi * 0.25f + 4.0f / 3.0f * Pi * 0.125f, 0.03f},
        ClosedCase{"Ring", [] { return Primitives::Ring(0.8f, 1.0f, 64, 0.1f); }, Pi*(1.0f - 0.64f) * 0.1f, 0.002f},
        ClosedCase{"Disc", [] { return Primitives::Ring(0.0f, 2.0f, 64, 0.1f); }, Pi * 4.0f * 0.1f, 0.005f}),
    [](const ::testing::TestParamInfo<ClosedCase>& info) { return info.param.name; });

TEST(Primitives, BoxHasFourFlatVerticesPerFace) {
    const MeshData box = Primitives::Box();
    // Six faces of four vertices. The eight corners cannot be shared, since three faces with
    // different normals meet at each.
    EXPECT_EQ(box.positions.size(), 24u);
    EXPECT_EQ(box.TriangleCount(), 12u);
    for (std::size_t i = 0; i < box.positions.size(); ++i) {
        // Flat faces: each normal is an axis and the vertex lies on that face.
        EXPECT_NEAR(glm::dot(box.positions[i], box.normals[i]), 0.5f, 1e-6f);
    }
}

TEST(Primitives, PlaneAndQuadFaceTheirDocumentedWay) {
    const MeshData plane = Primitives::Plane();
    EXPECT_EQ(plane.TriangleCount(), 2u);
    for (const glm::vec3& n : plane.normals) {
        EXPECT_EQ(n, glm::vec3(0.0f, 1.0f, 0.0f));
    }
    for (const glm::vec3& n : Primitives::Quad().normals) {
        EXPECT_EQ(n, glm::vec3(0.0f, 0.0f, -1.0f));
    }
}

TEST(Primitives, SpherePointsLieOnItsRadius) {
    const MeshData sphere = Primitives::Sphere(12);
    for (std::size_t i = 0; i < sphere.positions.size(); ++i) {
        EXPECT_NEAR(glm::length(sphere.positions[i]), 0.5f, 1e-5f);
        // On a sphere centred at the origin the outward normal is the direction of the point
        // itself, so the two unit vectors must have a product of 1.
        EXPECT_NEAR(glm::dot(sphere.normals[i], glm::normalize(sphere.positions[i])), 1.0f, 1e-5f);
    }
}

TEST(Primitives, RingStaysBetweenItsRadii) {
    const float inner = 1.5f;
    const float outer = 2.0f;
    const MeshData ring = Primitives::Ring(inner, outer, 40, 0.04f);
    // Starts far above either radius so that the first vertex replaces it.
    float nearest = 1e9f;
    float farthest = 0.0f;
    for (const glm::vec3& p : ring.positions) {
        // The ring lies flat, so its radius is measured in x and z, while y carries only half the
        // thickness: 0.04 / 2 = 0.02.
        const float radius = std::hypot(p.x, p.z);
        nearest = std::min(nearest, radius);
        farthest = std::max(farthest, radius);
        EXPECT_NEAR(std::abs(p.y), 0.02f, 1e-6f);
    }
    // Since the extremes equal the two radii, no vertex lies inside the hole or beyond the rim.
    EXPECT_NEAR(nearest, inner, 1e-5f);
    EXPECT_NEAR(farthest, outer, 1e-5f);
}

TEST(Primitives, RejectBadArguments) {
    // Two segments cannot enclose an area; three is the fewest, as the coarse sphere uses.
    EXPECT_THROW(Primitives::Sphere(2), ArgumentOutOfRangeError);
    EXPECT_THROW(Primitives::Cylinder(0), ArgumentOutOfRangeError);
    EXPECT_THROW(Primitives::Capsule(-4), ArgumentOutOfRangeError);
    EXPECT_THROW(Primitives::Ring(0.5f, 1.0f, 2), ArgumentOutOfRangeError);
    // The inner radius must be strictly smaller than the outer. An inner radius of 0 is allowed
    // and gives the Disc, so -0.1 lies just past that limit.
    EXPECT_THROW(Primitives::Ring(1.0f, 1.0f), ArgumentOutOfRangeError);
    EXPECT_THROW(Primitives::Ring(1.2f, 1.0f), ArgumentOutOfRangeError);
    EXPECT_THROW(Primitives::Ring(-0.1f, 1.0f), ArgumentOutOfRangeError);
    EXPECT_THROW(Primitives::Ring(0.5f, 1.0f, 16, 0.0f), ArgumentOutOfRangeError);
    // NaN makes every ordered comparison false, so a test such as inner >= outer would let it
    // through. It needs a check that fails unless the values are proven good.
    EXPECT_THROW(Primitives::Ring(NAN, 1.0f), ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace engine::render
