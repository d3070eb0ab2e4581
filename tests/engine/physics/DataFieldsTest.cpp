/*
 * Builds objects from JSON fields through a component registry and checks what reaches the physics
 * world. Build looks up each type by name, adds the component and fills its fields; values are
 * checked later, when the component is enabled. A bad value is therefore logged under OnEnable,
 * and that component alone stays out of the simulation.
 */
#include <nlohmann/json.hpp>

#include "engine/assets/ComponentRegistry.hpp"
#include "engine/assets/FieldContext.hpp"
#include "tests/engine/physics/PhysicsFixture.hpp"

namespace engine::physics::test {
namespace {

// Components built from a data file get their fields written directly, past the setters' checks.
class DataFieldsTest : public PhysicsTest {
protected:
    DataFieldsTest() {
        // Build can be given only the type names registered here, as it uses the lookup's result
        // directly.
        registry.RegisterComponent<BoxCollider>("BoxCollider");
        registry.RegisterComponent<SphereCollider>("SphereCollider");
        registry.RegisterComponent<CapsuleCollider>("CapsuleCollider");
        registry.RegisterComponent<Rigidbody>("Rigidbody");
    }

    /// Builds an object at the origin from `components`: {"type": fields} pairs, as a scene file would.
    SceneObject& Build(const std::string& name, const std::vector<std::pair<std::string, nlohmann::json>>& components) {
        SceneObject& object = MakeObject(name);
        // Holds back OnEnable until the fields are read; otherwise it would see the defaults. The
        // scope closes as Build returns, so callers find the components already enabled or
        // refused.
        SceneManager::BuildScope scope(manager);
        for (const auto& [type, fields] : components) {
            const assets::ComponentType* entry = registry.FindComponent(type);
            void* component = entry->add(object);
            assets::ReadContext context("level.json", "$." + name);
            // ReadAll gets an untyped pointer, so the fields must come from the same entry that
            // added the component.
            entry->fields.ReadAll(component, fields, context);
        }
        return object;
    }

    assets::ComponentRegistry registry;
};

TEST_F(DataFieldsTest, FieldsFromDataShapeTheCollider) {
    Build("Crate", {{"BoxCollider", {{"Size", {4, 1, 1}}, {"IsTrigger", true}}}});
    // A length of 4 reaches x = 2, so 1.9 lies inside; the default size of 1 would end at 0.5.
    EXPECT_EQ(Overlap({1.9f, 0, 0}, 0.0f), std::vector<std::string>{"Crate"});
    EXPECT_TRUE(world.OverlapSphere({0, 0, 0}, 0.0f)[0]->IsTrigger());
}

struct BadFieldCase {
    const char* name;
    const char* type;
    nlohmann::json fields;
    const char* complaint;
};

class BadFieldTest : public DataFieldsTest, public ::testing::WithParamInterface<BadFieldCase> {};

TEST_P(BadFieldTest, ABadShapeValueIsLoggedAndTheColliderStaysOut) {
    const BadFieldCase& c = GetParam();
    // Capturing starts before Build, because the error is logged during it.
    LogCapture log;
    Build("Tank", {{c.type, c.fields}});
    EXPECT_EQ(log.CountErrors(), 1);
    EXPECT_TRUE(log.Contains(std::string(c.type) + ".OnEnable")) << log.Lines().at(0).text;
    EXPECT_TRUE(log.Contains(c.complaint)) << log.Lines().at(0).text;
    // The query ball covers the origin widely, so a collider left in with any ordinary shape would
    // be found.
    EXPECT_TRUE(Overlap({0, 0, 0}, 5.0f).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Fields, BadFieldTest,
    ::testing::Values(BadFieldCase{"BoxSize", "BoxCollider", {{"Size", {1, -1, 1}}}, "BoxCollider size"},
                      BadFieldCase{"SphereRadius", "SphereCollider", {{"Radius", -2}}, "SphereCollider radius"},
                      BadFieldCase{"CapsuleDirection", "CapsuleCollider", {{"Direction", 5}}, "direction 5"}),
    [](const ::testing::TestParamInfo<BadFieldCase>& info) { return std::string(info.param.name); });

TEST_F(DataFieldsTest, ABadMassLeavesTheColliderStatic) {
    LogCapture log;
    // The empty JSON object leaves the box's fields at their defaults; only the mass is bad.
    SceneObject& crate = Build("Crate", {{"BoxCollider", nlohmann::json::object()}, {"Rigidbody", {{"Mass", 0}}}});
    Steps(10);
    EXPECT_TRUE(log.Contains("Rigidbody.OnEnable"));
    // Ten steps of gravity would have moved a dynamic body, so an unchanged position shows that
    // the crate is static.
    EXPECT_EQ(crate.GetTransform().Position(), glm::vec3(0.0f));
    EXPECT_EQ(Overlap({0, 0, 0}, 0.1f), std::vector<std::string>{"Crate"});
}

}  // namespace
}  // namespace engine::physics::test
