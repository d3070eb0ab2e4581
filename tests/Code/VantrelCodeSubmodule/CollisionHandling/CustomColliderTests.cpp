/*
 * Runs the same typed GoogleTest cases over two sets of cube, plane and sphere colliders, one set
 * from each namespace. The fixture builds its own scene manager and scene for each test, and Add
 * puts each shape on a new object, from where the cases read the defaults or write through the
 * setters and read back. A last plain test, outside the fixture, looks up one set's cube under
 * both types.
 */
#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "Code/VantrelCodeSubmodule/CollisionHandling/CustomCubeCollider.hpp"
#include "Code/VantrelCodeSubmodule/CollisionHandling/CustomPlaneCollider.hpp"
#include "Code/VantrelCodeSubmodule/CollisionHandling/CustomSphereCollider.hpp"
#include "Code/VantrelCodeSubmodule/CollisionHandling/QuillPhysics/CustomCubeCollider.hpp"
#include "Code/VantrelCodeSubmodule/CollisionHandling/QuillPhysics/CustomPlaneCollider.hpp"
#include "Code/VantrelCodeSubmodule/CollisionHandling/QuillPhysics/CustomSphereCollider.hpp"
#include "engine/core/SceneManager.hpp"

namespace CH = Code::VantrelCodeSubmodule::CollisionHandling;
namespace QP = Code::VantrelCodeSubmodule::CollisionHandling::QuillPhysics;

namespace {

const glm::vec4 Cyan{0.0f, 1.0f, 1.0f, 1.0f};

// Both namespaces carry the same shapes; every case runs on both sets.
template <class Cube, class Plane, class Sphere>
struct ShapeSet {
    using CubeCollider = Cube;
    using PlaneCollider = Plane;
    using SphereCollider = Sphere;
};

template <class Set>
class CustomColliderTest : public ::testing::Test {
protected:
    // Must stay declared before scene: members are initialised in declaration order, and scene is
    // a reference obtained from this manager.
    engine::SceneManager manager;
    engine::Scene& scene = manager.CreateScene("Test");

    template <class Shape>
    Shape& Add() {
        return scene.CreateObject("Shape").AddComponent<Shape>();
    }
};

using ShapeSets = ::testing::Types<ShapeSet<CH::CustomCubeCollider, CH::CustomPlaneCollider, CH::CustomSphereCollider>,
                                   ShapeSet<QP::CustomCubeCollider, QP::CustomPlaneCollider, QP::CustomSphereCollider>>;
// Each TYPED_TEST below is instantiated twice, with TypeParam naming one ShapeSet at a time.
TYPED_TEST_SUITE(CustomColliderTest, ShapeSets);

TYPED_TEST(CustomColliderTest, NewShapesHoldTheirDefaults) {
    // The base class depends on TypeParam, so Add is found through this, and the template keyword
    // makes the compiler read the angle bracket as template arguments.
    auto& cube = this->template Add<typename TypeParam::CubeCollider>();
    EXPECT_EQ(cube.Size(), glm::vec3(1, 1, 1));
    EXPECT_EQ(cube.Center(), glm::vec3(0, 0, 0));
    EXPECT_EQ(cube.Color(), Cyan);

    // The plane alone starts without a size.
    auto& plane = this->template Add<typename TypeParam::PlaneCollider>();
    EXPECT_EQ(plane.Size(), glm::vec2(0, 0));
    EXPECT_EQ(plane.Center(), glm::vec3(0, 0, 0));
    EXPECT_EQ(plane.Color(), Cyan);

    auto& sphere = this->template Add<typename TypeParam::SphereCollider>();
    EXPECT_EQ(sphere.Radius(), 1.0f);
    EXPECT_EQ(sphere.Center(), glm::vec3(0, 0, 0));
    EXPECT_EQ(sphere.Color(), Cyan);
}

TYPED_TEST(CustomColliderTest, SettersStoreAnyValueUnchanged) {
    auto& cube = this->template Add<typename TypeParam::CubeCollider>();
    // Negative and zero extents are used on purpose: a setter that clamped or took absolute values
    // would fail here.
    cube.SetSize({-1.5f, 0.0f, 2.0f});
    cube.SetCenter({3, -4, 5});
    EXPECT_EQ(cube.Size(), glm::vec3(-1.5f, 0.0f, 2.0f));
    EXPECT_EQ(cube.Center(), glm::vec3(3, -4, 5));

    auto& plane = this->template Add<typename TypeParam::PlaneCollider>();
    plane.SetSize({-2.0f, 7.0f});
    plane.SetCenter({0, 1, 0});
    EXPECT_EQ(plane.Size(), glm::vec2(-2.0f, 7.0f));
    EXPECT_EQ(plane.Center(), glm::vec3(0, 1, 0));

    auto& sphere = this->template Add<typename TypeParam::SphereCollider>();
    sphere.SetRadius(-0.25f);
    sphere.SetCenter({9, 9, 9});
    EXPECT_EQ(sphere.Radius(), -0.25f);
    EXPECT_EQ(sphere.Center(), glm::vec3(9, 9, 9));
    EXPECT_EQ(sphere.Color(), Cyan);
}

TEST(CustomColliderSets, TheTwoNamespacesHoldDistinctTypes) {
    engine::SceneManager manager;
    auto& object = manager.CreateScene("Test").CreateObject("Shape");
    object.AddComponent<QP::CustomCubeCollider>();
    // Were the CH cube an alias of the QP one, this lookup would return the component instead of
    // null.
    EXPECT_EQ(object.GetComponent<CH::CustomCubeCollider>(), nullptr);
    EXPECT_NE(object.GetComponent<QP::CustomCubeCollider>(), nullptr);
}

}  // namespace
