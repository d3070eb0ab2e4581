// The level label of the shipped levels: the player's level number and the level's own name.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/SceneObject.hpp"
#include "engine/ui/HudElements.hpp"
#include "tests/support/TestGame.hpp"

namespace barrage::testing {
namespace {

/// The `Name` the scene file gives its LevelNumberLabel.
std::string LabelNameIn(const nlohmann::json& objects) {
    for (const auto& object : objects) {
        for (const auto& component : object.value("components", nlohmann::json::array()))
            if (component["type"] == "LevelNumberLabel") return component.value("Name", "");
        if (std::string name = LabelNameIn(object.value("children", nlohmann::json::array())); !name.empty())
            return name;
    }
    return "";
}

TEST(LevelLabelTest, ShowsTheLevelNumberAndTheNameTheSceneGivesIt) {
    for (const char* scene : {"Level01", "Level06", "Level24"}) {
        SCOPED_TRACE(scene);
        const std::string name = LabelNameIn(nlohmann::json::parse(
            std::ifstream(ShippedAssets() / "Scenes" / (std::string(scene) + ".json")))["objects"]);
        ASSERT_FALSE(name.empty());
        TestGame game;
        game.OpenScene(std::string("Scenes/") + scene);
        game.Idle(3);
        engine::ui::HudText* text = nullptr;
        game.Scenes().VisitAll(false, [&](const engine::SceneObject& object) {
            if (object.Name() == "LevelLabel") text = object.GetComponent<engine::ui::HudText>();
            return text == nullptr;
        });
        ASSERT_NE(text, nullptr);
        // The label writes its text every frame; opened on its own, the level is the player's first.
        text->text = "stale";
        game.Idle(1);
        EXPECT_EQ(text->text, "Level 1: " + name);
    }
}

}  // namespace
}  // namespace barrage::testing
