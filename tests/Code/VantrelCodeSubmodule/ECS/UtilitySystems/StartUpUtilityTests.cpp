/*
 * Checks two start-up systems that act on tagged, active objects, one making direct children into
 * roots and the other switching off the object's own renderer, and a component that keeps its
 * object alive through a scene unload. A system test first builds its objects in the fixture's
 * scene and then calls InitGroup, since the systems do their work during that call and the checks
 * read the scene afterwards.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "Code/VantrelCodeSubmodule/Components/DontDestroyOnLoad.hpp"
#include "Code/VantrelCodeSubmodule/ECS/UtilitySystems/DetachChildrenOnStartInitSystem.hpp"
#include "Code/VantrelCodeSubmodule/ECS/UtilitySystems/DisableRenderersOnStartInitSystem.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ecs/SystemGroup.hpp"
#include "engine/ecs/World.hpp"
#include "engine/render/scene/MeshRenderer.hpp"

using Code::VantrelCodeSubmodule::Components::DontDestroyOnLoad;
using Code::VantrelCodeSubmodule::ECS::UtilitySystems::DetachChildrenOnStartInitSystem;
using Code::VantrelCodeSubmodule::ECS::UtilitySystems::DisableRenderersOnStartInitSystem;
using engine::render::MeshRenderer;

namespace {

// Slack for the rounding that gathers when a pose goes through the parent's rotation and scale and
// back.
constexpr float Tolerance = 1e-4f;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, Tolerance);
    EXPECT_NEAR(actual.y, expected.y, Tolerance);
    EXPECT_NEAR(actual.z, expected.z, Tolerance);
}

class StartUpSystemsTest : public ::testing::Test {
protected:
    // The order of these members matters: the scene comes from the manager and the group refers to
    // the world. Destruction runs in reverse, so the group, with its systems that hold a pointer
    // to the manager, goes first.
    engine::SceneManager manager;
    engine::Scene& scene = manager.CreateScene("Level");
    engine::ecs::World world;
    engine::ecs::SystemGroup group{world};

    /// Runs the two systems in the order a composition adds them to its Init group.
    void InitGroup() {
        group.Add(std::make_unique<DisableRenderersOnStartInitSystem>(&manager))
            .Add(std::make_unique<DetachChildrenOnStartInitSystem>(&manager));
        group.Inject();
        group.Init();
    }

    engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name) {
        return scene.CreateObject(name, &parent.GetTransform());
    }
};

TEST_F(StartUpSystemsTest, DetachingMakesEachChildARootAtItsWorldPose) {
    auto& holder = scene.CreateObject("Holder");
    holder.SetTag(DetachChildrenOnStartInitSystem::Tag);
    // The holder is moved, turned and scaled, so a child that merely kept its local pose would end
    // up elsewhere. For example, child C at local y 2 stands at world y 4 because of the scale of
    // 2.
    holder.GetTransform().SetLocalPose({5, 0, -3}, engine::EulerToQuat({0, 90, 0}), {2, 2, 2});
    std::vector<engine::SceneObject*> children;
    std::vector<glm::vec3> positions, scales;
    std::vector<glm::quat> rotations;
    // Three children show that none is skipped. A walk by rising index over a list that shrinks
    // would detach A at index 0, then find C at index 1 and miss B.
    for (const char* name : {"A", "B", "C"}) {
        auto& child = Child(holder, name);
        // The list's size grows by one per pass, giving local y values of 0, 1 and 2, so no two
        // siblings share a position and a mix-up would show.
        child.GetTransform().SetLocalPosition({1, static_cast<float>(children.size()), 0});
        children.push_back(&child);
        // World poses are read here, before the systems run, and serve as the expected values
        // afterwards.
        positions.push_back(child.GetTransform().Position());
        rotations.push_back(child.GetTransform().Rotation());
        scales.push_back(child.GetTransform().LossyScale());
    }
    auto& grandChild = Child(*children[1], "B1");

    InitGroup();

    EXPECT_EQ(holder.GetTransform().ChildCount(), 0);
    for (std::size_t i = 0; i < children.size(); ++i) {
        const engine::Transform& t = children[i]->GetTransform();
        EXPECT_EQ(t.Parent(), nullptr) << children[i]->Name();
        ExpectNear(t.Position(), positions[i]);
        ExpectNear(t.LossyScale(), scales[i]);
        // A quaternion and its negative stand for the same rotation, so the size of the dot
        // product is compared: 1 means equal rotations whichever sign came back.
        EXPECT_NEAR(std::abs(glm::dot(t.Rotation(), rotations[i])), 1.0f, Tolerance);
    }
    // Only direct children are detached; B1 stays under B and moves along with it.
    EXPECT_EQ(grandChild.GetTransform().Parent(), &children[1]->GetTransform());
    // With no parent left, the path is the bare name and no longer "Holder/A".
    EXPECT_EQ(children[0]->Path(), "A");
}

TEST_F(StartUpSystemsTest, UntaggedAndInactiveObjectsKeepTheirChildrenAndRenderers) {
    auto& untagged = scene.CreateObject("Untagged");
    Child(untagged, "Kept");
    auto& inactive = scene.CreateObject("Inactive");
    inactive.SetTag(DetachChildrenOnStartInitSystem::Tag);
    Child(inactive, "AlsoKept");
    auto& inactiveRendered = scene.CreateObject("InactiveRendered");
    inactiveRendered.SetTag(DisableRenderersOnStartInitSystem::Tag);
    auto& renderer = inactiveRendered.AddComponent<MeshRenderer>();
    // Switched off only once the tags, child and renderer are in place, so the inactive state
    // alone explains why the systems pass these objects by.
    inactive.SetActive(false);
    inactiveRendered.SetActive(false);

    InitGroup();

    EXPECT_EQ(untagged.GetTransform().ChildCount(), 1);
    EXPECT_EQ(inactive.GetTransform().ChildCount(), 1);
    EXPECT_TRUE(renderer.Enabled());
}

TEST_F(StartUpSystemsTest, TaggedObjectWithoutChildrenIsLeftAsItWas) {
    auto& lonely = scene.CreateObject("Lonely");
    lonely.SetTag(DetachChildrenOnStartInitSystem::Tag);
    lonely.GetTransform().SetLocalPosition({1, 2, 3});
    InitGroup();
    EXPECT_EQ(lonely.GetTransform().Parent(), nullptr);
    ExpectNear(lonely.GetTransform().Position(), {1, 2, 3});
    // Still one root, so the system has neither added nor removed an object.
    EXPECT_EQ(scene.Roots().size(), 1u);
}

TEST_F(StartUpSystemsTest, DisablingSwitchesOffOnlyTheTaggedObjectsOwnRenderer) {
    auto& rendered = scene.CreateObject("Rendered");
    rendered.SetTag(DisableRenderersOnStartInitSystem::Tag);
    auto& own = rendered.AddComponent<MeshRenderer>();
    auto& parentOnly = scene.CreateObject("ParentOnly");
    parentOnly.SetTag(DisableRenderersOnStartInitSystem::Tag);
    // The tag sits on the parent and the renderer on its child, which shows that the search does
    // not go down the hierarchy.
    auto& childs = Child(parentOnly, "Child").AddComponent<MeshRenderer>();
    auto& untagged = scene.CreateObject("Untagged").AddComponent<MeshRenderer>();

    InitGroup();

    EXPECT_FALSE(own.Enabled());
    EXPECT_TRUE(childs.Enabled());
    EXPECT_TRUE(untagged.Enabled());
}

TEST_F(StartUpSystemsTest, ASceneWithoutTaggedObjectsIsUnchanged) {
    auto& root = scene.CreateObject("Root");
    Child(root, "Child");
    auto& renderer = root.AddComponent<MeshRenderer>();
    InitGroup();
    EXPECT_EQ(root.GetTransform().ChildCount(), 1);
    EXPECT_TRUE(renderer.Enabled());
    EXPECT_EQ(scene.Roots().size(), 1u);
}

TEST(DontDestroyOnLoad, KeepsItsObjectAndChildrenThroughAnUnload) {
    engine::SceneManager manager;
    engine::Scene& boot = manager.CreateScene("Boot");
    auto& service = boot.CreateObject("Service");
    auto& child = boot.CreateObject("Child", &service.GetTransform());
    // Held through a Ref because this object is expected to die: the Ref then tests false, where a
    // plain reference would dangle. The service and its child survive, so plain references do for
    // them.
    engine::Ref<engine::SceneObject> other = boot.CreateObject("Other");
    service.AddComponent<DontDestroyOnLoad>();

    manager.UnloadScene(boot);

    EXPECT_TRUE(manager.IsPersistent(service));
    EXPECT_FALSE(other);
    // The child carries no component of its own and is kept through its parent. The ASSERT guards
    // the path lookup that relies on this link.
    ASSERT_EQ(child.GetTransform().Parent(), &service.GetTransform());
    EXPECT_EQ(manager.FindByPath("Service/Child"), &child);
}

}  // namespace
