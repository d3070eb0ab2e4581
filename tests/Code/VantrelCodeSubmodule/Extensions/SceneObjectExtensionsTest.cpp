/*
 * Checks small helpers around scene objects: child lists, animator resets, a point test on
 * colliders, random picks, groups of disposables and collider gizmos. Tests that need a scene
 * share a fixture with a manager and a physics world. The gizmo tests read back the shapes that
 * Gizmos recorded, and since that record is static, the fixture clears it before a test starts.
 */
#include <gtest/gtest.h>

#include <array>

#include "Code/VantrelCodeSubmodule/Extensions/AnimatorExtensions.hpp"
#include "Code/VantrelCodeSubmodule/Extensions/CollectionExtensions.hpp"
#include "Code/VantrelCodeSubmodule/Extensions/ColliderExtensions.hpp"
#include "Code/VantrelCodeSubmodule/Extensions/DisposableExtensions.hpp"
#include "Code/VantrelCodeSubmodule/Extensions/GizmosExtensions.hpp"
#include "Code/VantrelCodeSubmodule/Extensions/TransformExtensions.hpp"
#include "engine/core/Errors.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/gizmos/Gizmos.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/SphereCollider.hpp"

namespace Code::VantrelCodeSubmodule::Extensions {
namespace {

using engine::gizmos::Gizmos;
using engine::gizmos::GizmoShapeKind;

class ExtensionsFixture : public ::testing::Test {
protected:
    // Declared before the manager, which is handed a pointer to it in SetUp. Members are destroyed
    // in reverse order, so the physics world outlives the manager.
    engine::physics::PhysicsWorld physics;
    engine::SceneManager manager;
    engine::Scene& scene = manager.CreateScene("Test");

    void SetUp() override {
        manager.RegisterService<engine::physics::PhysicsWorld>(&physics);
        // Colour, matrix and recorded shapes are static and would carry over from an earlier test,
        // upsetting the exact shape counts below.
        Gizmos::Reset();
    }
};

TEST_F(ExtensionsFixture, ChildListsHoldTheDirectChildrenInSiblingOrder) {
    auto& parent = scene.CreateObject("Parent");
    auto& a = scene.CreateObject("A", &parent.GetTransform());
    auto& b = scene.CreateObject("B", &parent.GetTransform());
    // Present so that a walk through the whole subtree would return three entries instead of two.
    scene.CreateObject("Grandchild", &a.GetTransform());

    EXPECT_EQ(TransformExtensions::GetAllChildren(parent.GetTransform()),
              (std::vector<engine::Transform*>{&a.GetTransform(), &b.GetTransform()}));

    // As long as the number of children, which the call accepts. The returned span views this same
    // array, hence the equal data pointers.
    std::array<engine::Transform*, 2> exact{};
    auto filled = TransformExtensions::GetAllChildrenNonAlloc(parent.GetTransform(), exact);
    EXPECT_EQ(filled.data(), exact.data());
    EXPECT_EQ(exact[1], &b.GetTransform());

    // Three slots for two children. The length must match, and it is checked before the first
    // write, so the array keeps its nulls.
    std::array<engine::Transform*, 3> tooLong{nullptr, nullptr, nullptr};
    EXPECT_THROW(TransformExtensions::GetAllChildrenNonAlloc(parent.GetTransform(), tooLong),
                 engine::ArgumentOutOfRangeError);
    EXPECT_EQ(tooLong[0], nullptr) << "a refused call writes nothing";

    auto& leaf = scene.CreateObject("Leaf");
    EXPECT_TRUE(TransformExtensions::GetAllChildren(leaf.GetTransform()).empty());
    // No children and an empty span have matching lengths of 0, so this call is not refused.
    EXPECT_TRUE(TransformExtensions::GetAllChildrenNonAlloc(leaf.GetTransform(), {}).empty());
}

TEST_F(ExtensionsFixture, AnimatorResetsTouchOnlyTheirKindOfParameter) {
    auto& animator = scene.CreateObject("Hero").AddComponent<engine::animation::Animator>();
    animator.AddParameter("Jump", engine::animation::ParameterType::Trigger);
    animator.AddParameter("Running", engine::animation::ParameterType::Bool);
    // A second trigger, added after the bool, shows that the reset neither stops at the first
    // trigger nor at a parameter of another type.
    animator.AddParameter("Fire", engine::animation::ParameterType::Trigger);
    animator.SetTrigger("Jump");
    animator.SetTrigger("Fire");
    animator.SetBool("Running", true);

    AnimatorExtensions::ResetAllTriggers(animator);
    EXPECT_FALSE(animator.IsTriggerSet("Jump"));
    EXPECT_FALSE(animator.IsTriggerSet("Fire"));
    EXPECT_TRUE(animator.GetBool("Running"));
    AnimatorExtensions::ResetAllBooleans(animator);
    EXPECT_FALSE(animator.GetBool("Running"));
}

struct PointCase {
    float x;
    bool within;
};

class PointWithinCollider : public ExtensionsFixture, public ::testing::WithParamInterface<PointCase> {};

TEST_P(PointWithinCollider, InsideOrWithinAHundredthOfTheSurface) {
    // A unit box at the origin: its surface on +x lies at 0.5.
    auto& box = scene.CreateObject("Box").AddComponent<engine::physics::BoxCollider>();
    EXPECT_EQ(ColliderExtensions::IsPointWithinCollider(box, {GetParam().x, 0, 0}), GetParam().within);
}

INSTANTIATE_TEST_SUITE_P(Table, PointWithinCollider,
                         ::testing::Values(PointCase{0.0f, true}, PointCase{0.49f, true}, PointCase{0.505f, true},
                                           PointCase{0.52f, false}, PointCase{3.0f, false}));

TEST(CollectionExtensionsTest, RandomOfAnEmptyCollectionIsTheDefaultAndDrawsNothing) {
    engine::Random::Seed(5);
    // The first number drawn after seeding with 5. Seeding again replays the sequence, so if the
    // empty picks below used up a number, the last draw would give the second one instead.
    const int before = engine::Random::Range(0, 1000000);
    engine::Random::Seed(5);
    EXPECT_EQ(CollectionExtensions::Random(std::vector<engine::Transform*>{}), nullptr);
    EXPECT_EQ(CollectionExtensions::Random(std::span<const int>()), 0);
    EXPECT_EQ(engine::Random::Range(0, 1000000), before) << "no number was drawn";

    const std::vector<int> values{3, 5, 7};
    bool seen[3] = {false, false, false};
    // Each pass draws one value. With even odds, the chance that a given value never turns up is
    // (2/3)^300, about 1e-53, and the fixed seed makes the run repeatable.
    for (int i = 0; i < 300; ++i) {
        const int v = CollectionExtensions::Random(values);
        ASSERT_TRUE(v == 3 || v == 5 || v == 7);
        // Maps 3, 5 and 7 to the indices 0, 1 and 2. The ASSERT above keeps any other value from
        // indexing outside the array.
        seen[(v - 3) / 2] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

TEST(DisposableExtensionsTest, AddRangeAddsEachInOrder) {
    // Declared before the group because the callbacks write to it by reference, and it must still
    // exist whenever the group disposes them.
    std::vector<int> disposed;
    engine::ui::CompositeDisposable group;
    DisposableExtensions::AddRange(group, engine::ui::Subscription([&] { disposed.push_back(1); }),
                                   engine::ui::Subscription([&] { disposed.push_back(2); }));
    EXPECT_EQ(group.Count(), 2);
    group.Dispose();
    EXPECT_EQ(disposed, (std::vector<int>{1, 2}));
}

TEST_F(ExtensionsFixture, DrawColliderSetsTheColourEvenWithoutACollider) {
    Gizmos::SetColour({1, 1, 1, 1});
    // A null collider draws nothing, yet the colour has already gone from white to red and stays
    // so for whatever is drawn next.
    GizmosExtensions::DrawCollider(nullptr, {1, 0, 0, 1}, nullptr);
    EXPECT_EQ(Gizmos::Colour(), glm::vec4(1, 0, 0, 1));
    EXPECT_TRUE(Gizmos::Recorded().empty());
}

TEST_F(ExtensionsFixture, BoxAndSphereDrawInTheTransformsSpaceAndRestoreTheMatrix) {
    auto& object = scene.CreateObject("Part");
    object.GetTransform().SetLocalPosition({5, 0, 0});
    auto& box = object.AddComponent<engine::physics::BoxCollider>();
    const glm::mat4 before = Gizmos::Matrix();
    GizmosExtensions::DrawCollider(&box, {0, 1, 0, 1}, &object.GetTransform());
    ASSERT_EQ(Gizmos::Recorded().size(), 2u);
    EXPECT_EQ(Gizmos::Recorded()[0].kind, GizmoShapeKind::WireCube);
    // The box is recorded under the object's own matrix, so its position, rotation and scale apply
    // to the wire cube.
    EXPECT_EQ(Gizmos::Recorded()[0].matrix, object.GetTransform().LocalToWorldMatrix());
    EXPECT_EQ(Gizmos::Recorded()[1].icon, "HIT PART");
    // The icon's centre itself carries the object's x of 5.
    EXPECT_NEAR(Gizmos::Recorded()[1].center.x, 5.0f, 1e-5f);
    // The matrix is shared by later drawing, so one left behind here would displace unrelated
    // gizmos.
    EXPECT_EQ(Gizmos::Matrix(), before);
}

TEST_F(ExtensionsFixture, ACapsuleDrawsTwoHemispheresAndFourLinesAndRestoresTheMatrix) {
    auto& object = scene.CreateObject("Pill");
    auto& capsule = object.AddComponent<engine::physics::CapsuleCollider>();  // radius 0.5, height 2, along y
    const glm::mat4 before = Gizmos::Matrix();
    // Drawn without a transform, which is allowed: the shapes then lie around the origin.
    GizmosExtensions::DrawCollider(&capsule, {1, 1, 0, 1}, nullptr);
    const auto& shapes = Gizmos::Recorded();
    ASSERT_EQ(shapes.size(), 6u);
    EXPECT_EQ(shapes[0].kind, GizmoShapeKind::WireHemisphere);
    // The hemisphere centres lie at half the height less the radius: 2 / 2 - 0.5 = 0.5 up and down
    // the y axis.
    EXPECT_EQ(shapes[0].center, glm::vec3(0, 0.5f, 0));
    EXPECT_EQ(shapes[1].center, glm::vec3(0, -0.5f, 0));
    for (int i = 2; i < 6; ++i) EXPECT_EQ(shapes[i].kind, GizmoShapeKind::Line);
    EXPECT_EQ(Gizmos::Matrix(), before);
}

}  // namespace
}  // namespace Code::VantrelCodeSubmodule::Extensions
