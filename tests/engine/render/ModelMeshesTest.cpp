// The models the levels are drawn with: every mesh the library names is well formed and lit the right
// way round, the models stand and face where the scenes expect them, and the builder keeps parts apart.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Errors.hpp"
#include "engine/render/MeshBuilder.hpp"
#include "engine/render/MeshLibrary.hpp"
#include "engine/render/ModelMeshes.hpp"
#include "engine/render/Primitives.hpp"

namespace engine::render {
namespace {

// The parameter is a library name, looked up afresh in the test.
class LibraryMeshes : public ::testing::TestWithParam<std::string> {};

TEST_P(LibraryMeshes, AreWellFormedAndWindTowardsTheirNormals) {
    const auto mesh = MeshLibrary::Find(GetParam());
    ASSERT_TRUE(mesh);
    // This has to pass before the loop below, which reads indices three at a time and uses them as
    // subscripts unchecked. A partial triangle or a stray index would read out of bounds.
    ASSERT_NO_THROW(ValidateMeshData(*mesh));
    for (std::size_t i = 0; i < mesh->indices.size(); i += 3) {
        const glm::vec3& a = mesh->positions[mesh->indices[i]];
        // The cross product of two edges points to the side from which the corners run
        // counter-clockwise, so its direction reveals the winding and its length is twice the
        // triangle's area.
        const glm::vec3 face =
            glm::cross(mesh->positions[mesh->indices[i + 1]] - a, mesh->positions[mesh->indices[i + 2]] - a);
        // A zero-area triangle has no direction, and normalising its cross product below would
        // yield NaN.
        ASSERT_GT(glm::length(face), 0.0f) << "degenerate triangle " << i / 3;
        for (std::size_t k = 0; k < 3; ++k) {
            const glm::vec3& n = mesh->normals[mesh->indices[i + k]];
            ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
            // Flat parts face exactly along the normal; smooth ones within a right angle of it.
            ASSERT_GT(glm::dot(glm::normalize(face), n), 0.0f) << "triangle " << i / 3 << " faces away from its light";
        }
    }
    // Colours are optional, so a mesh without them passes through this loop untouched.
    for (const glm::vec4& c : mesh->colours)
        for (int channel = 0; channel < 4; ++channel) ASSERT_TRUE(c[channel] >= 0.0f && c[channel] <= 1.0f);
}

// The names come from the library itself, so a mesh added to that list is tested without a change
// here.
INSTANTIATE_TEST_SUITE_P(All, LibraryMeshes, ::testing::ValuesIn(MeshLibrary::Names()));

// One expected stance per model. The builder is held as a plain function pointer, so make can
// point only to a static or free function of no arguments.
struct Footing {
    const char* name;
    MeshData (*make)();
    float bottom;  // lowest y
    float front;   // furthest +z reaches at least this
};

class ModelFooting : public ::testing::TestWithParam<Footing> {};

TEST_P(ModelFooting, StandsAtItsFootingAndReachesForward) {
    const Bounds bounds = ComputeBounds(GetParam().make());
    // The tolerance works both ways: the Tank, with a bottom of -0.6, may neither sink below -0.66
    // nor float above -0.54.
    EXPECT_NEAR(bounds.min.y, GetParam().bottom, 0.06f);
    EXPECT_GE(bounds.max.z, GetParam().front);
    // Rules out a model with no depth, which the Fence's front of 0 would otherwise let through.
    EXPECT_LT(bounds.min.z, bounds.max.z);
}

INSTANTIATE_TEST_SUITE_P(Models, ModelFooting,
                         ::testing::Values(Footing{"GunCarriage", &ModelMeshes::GunCarriage, 0.0f, 0.5f},
                                           Footing{"Tank", &ModelMeshes::Tank, -0.6f,
                                                   2.2f},  // the gun leads, past the 1.6 m hull
                                           Footing{"TankWreck", &ModelMeshes::TankWreck, -0.68f, 1.0f},
                                           Footing{"PineTree", &ModelMeshes::PineTree, 0.0f, 0.5f},
                                           Footing{"RoundTree", &ModelMeshes::RoundTree, 0.0f, 0.5f},
                                           Footing{"Fence", &ModelMeshes::Fence, 0.0f, 0.0f},
                                           Footing{"Sandbags", &ModelMeshes::Sandbags, 0.0f, 0.25f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GunBarrelTest, PivotsAtItsBreechEndAndEndsAtTheMuzzle) {
    const Bounds bounds = ComputeBounds(ModelMeshes::GunBarrel());
    EXPECT_NEAR(bounds.max.z, 2.725f, 0.01f) << "the shell leaves just beyond the muzzle";
    EXPECT_LT(bounds.min.z, -0.9f) << "the breech lies behind the pivot";
    // A centre at y = 0 means the barrel reaches as far above the pivot as below it, so pitching
    // it does not shift it off its axis.
    EXPECT_NEAR(bounds.Centre().y, 0.0f, 0.01f) << "the barrel's axis runs through the pivot";
}

TEST(FlatModelsTest, LieOnTheGroundWithinTheirRadiusFacingUp) {
    for (const MeshData& mesh : {ModelMeshes::Crater(), ModelMeshes::GroundPatch(), ModelMeshes::Hill()}) {
        const Bounds bounds = ComputeBounds(mesh);
        // The larger of the two sides is the farthest reach from the origin along x, so an
        // off-centre model fails even if its total width would fit.
        EXPECT_LE(glm::max(glm::abs(bounds.min.x), bounds.max.x), 0.56f);
        EXPECT_LE(glm::max(glm::abs(bounds.min.z), bounds.max.z), 0.56f);
        // A positive y is enough, since the slopes of a hill or a crater tilt their normals away
        // from straight up.
        for (const glm::vec3& n : mesh.normals) ASSERT_GT(n.y, 0.0f) << "seen from above, every face is lit";
    }
}

TEST(MeshBuilderTest, PlacesColoursAndKeepsPartsApart) {
    MeshBuilder builder;
    // Scaled by 2 and moved to x = 10, the unit box should span 9 to 11 in x and -1 to 1 in y and
    // z, which is what the bounds below expect.
    builder.Add(Primitives::Box(), Placement({10, 0, 0}, {2, 2, 2}), {1, 0, 0, 1});
    builder.Add(Primitives::Box(), Placement({0, 0, 0}, {1, 1, 1}, {0, 90, 0}), {0, 1, 0, 1});
    const MeshData mesh = builder.Take();
    const std::size_t boxVertices = Primitives::Box().positions.size();
    ASSERT_EQ(mesh.positions.size(), 2 * boxVertices);
    // Parts are appended in the order they are added, so the first vertex carries the first colour
    // and the last vertex the second.
    EXPECT_EQ(mesh.colours.front(), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(mesh.colours.back(), glm::vec4(0, 1, 0, 1));
    // Cuts out the vertices of the first part alone. Including the second box would stretch the
    // bounds back to the origin.
    const Bounds first = ComputeBounds(
        {std::vector<glm::vec3>(mesh.positions.begin(), mesh.positions.begin() + static_cast<long>(boxVertices)),
         {},
         {},
         {}});
    EXPECT_EQ(first.min, glm::vec3(9, -1, -1));
    EXPECT_EQ(first.max, glm::vec3(11, 1, 1));
    // A box has 12 triangles, so its indices fill places 0 to 35. From 36 on they belong to the
    // second box and must have been shifted past the first one's vertices, or they would draw the
    // first box again.
    for (std::size_t i = 36; i < mesh.indices.size(); ++i) ASSERT_GE(mesh.indices[i], boxVertices);
}

TEST(MeshBuilderTest, RefusesAPlacementThatMirrorsOrFlattens) {
    MeshBuilder builder;
    // A negative scale on one axis reverses the winding, so triangles would face away from their
    // normals. A zero scale flattens the box and leaves some triangles without area.
    EXPECT_THROW(builder.Add(Primitives::Box(), Placement({0, 0, 0}, {-1, 1, 1})), ArgumentError);
    EXPECT_THROW(builder.Add(Primitives::Box(), Placement({0, 0, 0}, {1, 0, 1})), ArgumentError);
    // A refused part must leave nothing behind, so the check comes before anything is appended.
    EXPECT_TRUE(builder.Mesh().positions.empty());
}

TEST(FacetedTest, GivesEveryTriangleItsOwnVerticesAndFaceNormal) {
    const MeshData smooth = Primitives::Sphere(6);
    const MeshData flat = Faceted(smooth);
    // Equal counts mean that no vertex is shared, which is what lets neighbouring triangles have
    // different normals at the same corner.
    EXPECT_EQ(flat.positions.size(), flat.indices.size());
    for (std::size_t i = 0; i < flat.indices.size(); i += 3) {
        // Exact comparison is intended: the three corners carry one and the same face normal, not
        // three separately computed ones.
        EXPECT_EQ(flat.normals[i], flat.normals[i + 1]);
        EXPECT_EQ(flat.normals[i], flat.normals[i + 2]);
    }
}

}  // namespace
}  // namespace engine::render
