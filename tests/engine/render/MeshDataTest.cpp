/*
 * Checks the validation of mesh data and the box computed around its positions. A valid triangle
 * is the starting point: the parameterised test damages one copy per case and expects
 * ArgumentError, while the plain tests extend it in ways that must be accepted. Each test builds
 * its own mesh, so a damaged one never reaches another test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Errors.hpp"
#include "engine/render/MeshData.hpp"

namespace engine::render {
namespace {

// The winding agrees with the normals: (0,1,0) x (1,0,0) is (0,0,-1). Colours stay empty until a
// test adds them.
MeshData Triangle() {
    MeshData mesh;
    mesh.positions = {{0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}};
    mesh.normals.assign(3, {0.0f, 0.0f, -1.0f});
    mesh.indices = {0, 1, 2};
    return mesh;
}

struct BrokenMesh {
    std::string name;
    std::function<void(MeshData&)> breakIt;
};

class MalformedMeshes : public ::testing::TestWithParam<BrokenMesh> {};

TEST_P(MalformedMeshes, AreRefused) {
    MeshData mesh = Triangle();
    // The case edits the mesh in place, so the exception can be traced to that single change.
    GetParam().breakIt(mesh);
    EXPECT_THROW(ValidateMeshData(mesh), ArgumentError);
}

// With three vertices the highest usable index is 2, so 3 is the first bad one. PartialTriangle
// leaves four indices, which is not a multiple of three, and the colour case supplies one colour
// for three vertices.
INSTANTIATE_TEST_SUITE_P(MeshData, MalformedMeshes,
                         ::testing::Values(BrokenMesh{"NoVertices", [](MeshData& m) { m = {}; }},
                                           BrokenMesh{"NoTriangles", [](MeshData& m) { m.indices.clear(); }},
                                           BrokenMesh{"MissingNormal", [](MeshData& m) { m.normals.pop_back(); }},
                                           BrokenMesh{"ColoursForSomeVertices",
                                                      [](MeshData& m) { m.colours = {glm::vec4(1.0f)}; }},
                                           BrokenMesh{"PartialTriangle", [](MeshData& m) { m.indices.push_back(0); }},
                                           BrokenMesh{"IndexPastTheEnd", [](MeshData& m) { m.indices[2] = 3; }}),
                         [](const ::testing::TestParamInfo<BrokenMesh>& info) { return info.param.name; });

TEST(MeshData, AcceptsAColourPerVertex) {
    MeshData mesh = Triangle();
    mesh.colours.assign(3, glm::vec4(0.5f));
    EXPECT_NO_THROW(ValidateMeshData(mesh));
}

TEST(MeshData, BoundsEncloseEveryPosition) {
    MeshData mesh = Triangle();
    // The new position has no normal and no index refers to it, yet it must widen the box: bounds
    // come from the positions, not from the triangles.
    mesh.positions.push_back({-2.0f, 5.0f, 0.5f});
    const Bounds bounds = ComputeBounds(mesh);
    EXPECT_EQ(bounds.min, glm::vec3(-2.0f, 0.0f, 0.0f));
    EXPECT_EQ(bounds.max, glm::vec3(1.0f, 5.0f, 0.5f));
    EXPECT_EQ(bounds.Centre(), glm::vec3(-0.5f, 2.5f, 0.25f));
    // An empty mesh gives a box of zero size rather than an inverted one left over from extreme
    // starting values.
    EXPECT_EQ(ComputeBounds(MeshData{}).Size(), glm::vec3(0.0f));
}

}  // namespace
}  // namespace engine::render
