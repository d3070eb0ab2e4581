/*
 * Exercises ComponentRegistry by itself: types are registered under a name, found again by that
 * name or by C++ type, and used to make or write components. Each test builds its own registry, so
 * names taken in one do not collide with another. Tests that need a live component also create a
 * scene through SceneManager.
 */
#include <gtest/gtest.h>

#include "engine/assets/ComponentRegistry.hpp"
#include "engine/core/Errors.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/TypeNames.hpp"
#include "tests/engine/assets/AssetTestTypes.hpp"

namespace engine::assets {
namespace {

using namespace testing;

class Plain final : public Component {};

TEST(ComponentRegistryTest, RegisteredTypesAreFoundByNameAndType) {
    ComponentRegistry registry;
    // The name differs from the class name, so the checks below show that lookups and TypeNameOf
    // go by the name given here.
    const ComponentType& hero = registry.RegisterComponent<Hero>("HeroSettings");
    const AssetType& settings = registry.RegisterAsset<BuildSettings>("BuildSettings");

    EXPECT_EQ(registry.FindComponent("HeroSettings"), &hero);
    EXPECT_EQ(registry.FindComponent(std::type_index(typeid(Hero))), &hero);
    EXPECT_EQ(registry.FindAsset("BuildSettings"), &settings);
    EXPECT_EQ(registry.FindAsset(std::type_index(typeid(BuildSettings))), &settings);
    EXPECT_EQ(registry.FindComponent("BuildSettings"), nullptr) << "assets and components are apart";
    EXPECT_EQ(TypeNameOf<Hero>(), "HeroSettings");
    ASSERT_NE(hero.fields.Find("SpeedMove"), nullptr);
    EXPECT_EQ(hero.fields.Fields().size(), 13u);
}

TEST(ComponentRegistryTest, TypeWithoutDescribeStoresNoFields) {
    ComponentRegistry registry;
    EXPECT_TRUE(registry.RegisterComponent<Plain>("Plain").fields.Fields().empty());
}

TEST(ComponentRegistryTest, NameOrTypeRegisteredTwiceIsRefused) {
    ComponentRegistry registry;
    registry.RegisterComponent<Gun>("Gun");
    EXPECT_THROW(registry.RegisterComponent<Hero>("Gun"), DuplicateKeyError);
    // Here the name is free but the type is taken. The lookup that follows shows that the refused
    // call left no entry behind.
    EXPECT_THROW(registry.RegisterComponent<Gun>("Cannon"), DuplicateKeyError);
    EXPECT_EQ(registry.FindComponent("Cannon"), nullptr);
    EXPECT_EQ(registry.FindComponent("Gun")->type, std::type_index(typeid(Gun)));
}

TEST(ComponentRegistryTest, MadeComponentsAreOfTheRegisteredType) {
    ComponentRegistry registry;
    const ComponentType& gun = registry.RegisterComponent<Gun>("Gun");
    SceneManager manager;
    SceneObject& object = manager.CreateScene("Test").CreateObject("Turret");
    // add returns an untyped pointer, which must be the address of the Gun itself for field access
    // through void* to reach the right members.
    void* fields = gun.add(object);
    ASSERT_NE(object.GetComponent<Gun>(), nullptr);
    EXPECT_EQ(fields, object.GetComponent<Gun>());
}

TEST(ComponentRegistryTest, WritesAComponentAsTheFileHoldsIt) {
    ComponentRegistry registry;
    registry.RegisterComponent<Gun>("Gun");
    SceneManager manager;
    SceneObject& object = manager.CreateScene("Test").CreateObject("Turret");
    object.AddComponent<Gun>().power = 2.5f;
    EXPECT_EQ(registry.WriteComponent(*object.GetComponent<Gun>(), WriteContext()),
              nlohmann::json::parse(R"({"type": "Gun", "Power": 2.5})"));
    // Plain was not registered here, so there is no type name to write for it.
    EXPECT_THROW(registry.WriteComponent(object.AddComponent<Plain>(), WriteContext()), ArgumentError);
}

}  // namespace
}  // namespace engine::assets
