#include <limits>

#include "tests/engine/physics/PhysicsFixture.hpp"

namespace engine::physics::test {
namespace {

void ExpectBounds(const Bounds& bounds, const glm::vec3& min, const glm::vec3& max, float tolerance = 1e-4f) {
    ExpectNear(bounds.min, min, tolerance);
    ExpectNear(bounds.max, max, tolerance);
    ExpectNear(bounds.center, (min + max) * 0.5f, tolerance);
    ExpectNear(bounds.size, max - min, tolerance);
}

struct BoxBoundsCase {
    const char* name;
    glm::vec3 euler;
    glm::vec3 min;
    glm::vec3 max;
};

class BoxBoundsTest : public PhysicsTest, public ::testing::WithParamInterface<BoxBoundsCase> {};

// A 1 x 2 x 3 box centred at local (0.5, 0, 0) on an object at (10, 0, 0) scaled (2, 1, 1): half extents
// (1, 1, 1.5) around local-scaled (1, 0, 0), then rotated.
TEST_P(BoxBoundsTest, BoundsFollowCentreScaleAndRotationExactly) {
    const BoxBoundsCase& c = GetParam();
    auto& box = Make<BoxCollider>("Box", {10, 0, 0});
    box.SetSize({1, 2, 3});
    box.SetCenter({0.5f, 0, 0});
    box.GetTransform().SetLocalScale({2, 1, 1});
    box.GetTransform().SetRotation(EulerToQuat(c.euler));
    ExpectBounds(box.Bounds(), c.min, c.max);
}

INSTANTIATE_TEST_SUITE_P(
    Rotations, BoxBoundsTest,
    ::testing::Values(BoxBoundsCase{"Unrotated", {0, 0, 0}, {10, -1, -1.5f}, {12, 1, 1.5f}},
                      // A quarter turn about y takes local x to world -z and local z to world x.
                      BoxBoundsCase{"QuarterTurnAboutY", {0, 90, 0}, {8.5f, -1, -2}, {11.5f, 1, 0}},
                      // At 45 degrees each horizontal half extent is (1 + 1.5) / sqrt(2).
                      BoxBoundsCase{"EighthTurnAboutY",
                                    {0, 45, 0},
                                    {10 + 0.70710678f - 1.76776695f, -1, -0.70710678f - 1.76776695f},
                                    {10 + 0.70710678f + 1.76776695f, 1, -0.70710678f + 1.76776695f}}),
    [](const ::testing::TestParamInfo<BoxBoundsCase>& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, BoundsHaveNoCollisionMargin) {
    auto& sphere = Make<SphereCollider>("Sphere", {0, 5, 0});
    sphere.SetRadius(0.25f);
    // Non-uniform scale keeps the ball round, sized by the largest axis.
    sphere.GetTransform().SetLocalScale({1, 3, 2});
    ExpectBounds(sphere.Bounds(), {-0.75f, 4.25f, -0.75f}, {0.75f, 5.75f, 0.75f}, 1e-6f);

    auto& capsule = Make<CapsuleCollider>("Capsule");
    capsule.SetDirection(0);
    capsule.SetRadius(0.5f);
    capsule.SetHeight(4.0f);
    ExpectBounds(capsule.Bounds(), {-2, -0.5f, -0.5f}, {2, 0.5f, 0.5f}, 1e-6f);
    // Shorter than its two caps, a capsule is a ball.
    capsule.SetHeight(0.5f);
    ExpectBounds(capsule.Bounds(), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 1e-6f);
}

TEST_F(PhysicsTest, RingMeshBoundsGiveItsExactWidth) {
    auto& ring = Make<MeshCollider>("Ring", {5, 1, 0});
    ring.SetMesh(MakeRing(2.0f, 3.0f, 32));
    EXPECT_NEAR(ring.Bounds().size.x, 6.0f, 1e-5f);
    EXPECT_NEAR(ring.Bounds().center.x, 5.0f, 1e-5f);
    EXPECT_NEAR(ring.Bounds().size.y, 0.0f, 1e-6f);

    // Stretched along local z and turned a quarter about y, the long axis lies along world x.
    ring.GetTransform().SetLocalScale({1, 1, 2});
    ring.GetTransform().SetRotation(EulerToQuat({0, 90, 0}));
    EXPECT_NEAR(ring.Bounds().size.x, 12.0f, 1e-4f);
    EXPECT_NEAR(ring.Bounds().size.z, 6.0f, 1e-4f);
}

TEST_F(PhysicsTest, BoundsAndClosestPointWorkWithoutAWorld) {
    SceneManager lone;
    SceneObject& object = lone.CreateScene("Lone").CreateObject("Box");
    object.GetTransform().SetPosition({3, 0, 0});
    LogCapture log;
    auto& box = object.AddComponent<BoxCollider>();
    ExpectBounds(box.Bounds(), {2.5f, -0.5f, -0.5f}, {3.5f, 0.5f, 0.5f});
    ExpectNear(box.ClosestPoint({10, 0, 0}), {3.5f, 0, 0});
    EXPECT_EQ(log.CountErrors(), 1);  // and it says why it is inert
}

struct ClosestPointCase {
    const char* name;
    ColliderShape shape;
    glm::vec3 point;
    glm::vec3 expected;
};

class ClosestPointTest : public PhysicsTest, public ::testing::WithParamInterface<ClosestPointCase> {};

// Each shape on an object at (0, 2, 0) turned a quarter about z (local x points along world y, local y
// along world -x): a 2 x 4 x 2 box, a ball of radius 1 centred at local (1, 0, 0), a capsule along
// local x from -2 to 2 with radius 0.5, and a flat ring between radius 2 and 3 (in the plane x = 0).
TEST_P(ClosestPointTest, GivesThePointItselfInsideAndTheNearestSurfacePointOutside) {
    const ClosestPointCase& c = GetParam();
    SceneObject& object = MakeObject("Shape", {0, 2, 0});
    object.GetTransform().SetRotation(EulerToQuat({0, 0, 90}));
    Collider* collider = nullptr;
    switch (c.shape) {
        case ColliderShape::Box: {
            auto& box = object.AddComponent<BoxCollider>();
            box.SetSize({2, 4, 2});
            collider = &box;
            break;
        }
        case ColliderShape::Sphere: {
            auto& sphere = object.AddComponent<SphereCollider>();
            sphere.SetRadius(1.0f);
            sphere.SetCenter({1, 0, 0});
            collider = &sphere;
            break;
        }
        case ColliderShape::Capsule: {
            auto& capsule = object.AddComponent<CapsuleCollider>();
            capsule.SetDirection(0);
            capsule.SetHeight(4.0f);
            capsule.SetRadius(0.5f);
            collider = &capsule;
            break;
        }
        case ColliderShape::Mesh: {
            auto& mesh = object.AddComponent<MeshCollider>();
            mesh.SetMesh(MakeRing(2.0f, 3.0f, 32));
            collider = &mesh;
            break;
        }
    }
    const glm::vec3 closest = collider->ClosestPoint(c.point);
    ExpectNear(closest, c.expected);
    // A mesh is a surface: a point on it comes back only as near as the float rotation allows.
    if (c.point == c.expected && c.shape != ColliderShape::Mesh) {
        EXPECT_EQ(closest, c.point) << "a point inside comes back unchanged";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ClosestPointTest,
    ::testing::Values(
        // The box's local y (4 long) lies along world -x, its local x (2 long) along world y.
        ClosestPointCase{"BoxInside", ColliderShape::Box, {1.3f, 2.7f, 0.2f}, {1.3f, 2.7f, 0.2f}},
        ClosestPointCase{"BoxOutsideAFace", ColliderShape::Box, {0.5f, 5, 0.5f}, {0.5f, 3, 0.5f}},
        ClosestPointCase{"BoxOutsideACorner", ColliderShape::Box, {-4, -1, 3}, {-2, 1, 1}},
        ClosestPointCase{"SphereInside", ColliderShape::Sphere, {0.5f, 3, 0}, {0.5f, 3, 0}},
        ClosestPointCase{"SphereOutside", ColliderShape::Sphere, {3, 3, 0}, {1, 3, 0}},
        ClosestPointCase{"CapsuleInside", ColliderShape::Capsule, {0.2f, 0.5f, 0}, {0.2f, 0.5f, 0}},
        ClosestPointCase{"CapsuleOutsideTheSide", ColliderShape::Capsule, {0, 3, 2}, {0, 3, 0.5f}},
        ClosestPointCase{"CapsuleOutsideTheCap", ColliderShape::Capsule, {0, 6, 0}, {0, 4, 0}},
        // The ring's local +x vertex (2.5 along the band) sits at world (0, 4.5, 0).
        ClosestPointCase{"RingAboveTheBand", ColliderShape::Mesh, {3, 4.5f, 0}, {0, 4.5f, 0}},
        ClosestPointCase{"RingOnTheBand", ColliderShape::Mesh, {0, 4.5f, 0}, {0, 4.5f, 0}},
        ClosestPointCase{"RingBeyondTheOuterVertex", ColliderShape::Mesh, {0, 7, 0}, {0, 5, 0}}),
    [](const ::testing::TestParamInfo<ClosestPointCase>& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, MeshColliderRefusesBadIndicesAndKeepsItsMesh) {
    auto& mesh = Make<MeshCollider>("Mesh");
    const auto ring = MakeRing(1.0f, 2.0f, 8);
    mesh.SetMesh(ring);

    auto pastTheEnd = std::make_shared<TriangleMesh>(*ring);
    pastTheEnd->indices.back() = static_cast<std::uint32_t>(pastTheEnd->positions.size());
    EXPECT_THROW(mesh.SetMesh(pastTheEnd), ArgumentError);
    auto ragged = std::make_shared<TriangleMesh>(*ring);
    ragged->indices.pop_back();
    EXPECT_THROW(mesh.SetMesh(ragged), ArgumentError);

    EXPECT_EQ(mesh.Mesh(), ring);
    EXPECT_EQ(Overlap({1.5f, 0, 0}, 0.1f), std::vector<std::string>{"Mesh"});
}

TEST_F(PhysicsTest, ShapeSettersRefuseValuesOutsideTheirRange) {
    auto& box = Make<BoxCollider>("Box");
    EXPECT_THROW(box.SetSize({1, -1, 1}), ArgumentOutOfRangeError);
    EXPECT_THROW(box.SetCenter({0, std::nanf(""), 0}), ArgumentError);
    auto& sphere = Make<SphereCollider>("Sphere");
    EXPECT_THROW(sphere.SetRadius(-0.1f), ArgumentOutOfRangeError);
    auto& capsule = Make<CapsuleCollider>("Capsule");
    EXPECT_THROW(capsule.SetDirection(3), ArgumentOutOfRangeError);
    EXPECT_THROW(capsule.SetHeight(std::numeric_limits<float>::infinity()), ArgumentOutOfRangeError);
    // Refused values leave the shapes as they were.
    EXPECT_EQ(box.Size(), glm::vec3(1.0f));
    EXPECT_EQ(sphere.Radius(), 0.5f);
    EXPECT_EQ(capsule.Direction(), 1);
}

}  // namespace
}  // namespace engine::physics::test
