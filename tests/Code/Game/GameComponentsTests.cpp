// The game's components as scene files give them: every registered name builds its type, and the
// stored fields read through their codecs, the range codec and the camera-targets codec included.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "Code/Game/Arta/AimMarker.hpp"
#include "Code/Game/Arta/HeroSettings.hpp"
#include "Code/Game/Arta/TankSettings.hpp"
#include "Code/Game/GameComponents.hpp"
#include "Code/Game/Level/LevelSettings.hpp"
#include "Code/VantrelCodeSubmodule/CollisionHandling/QuillPhysics/CustomCubeCollider.hpp"
#include "Code/VantrelCodeSubmodule/Math/FloatRangeCodec.hpp"
#include "Code/VantrelCodeSubmodule/Services/Camera/CameraNameMarker.hpp"
#include "Code/VantrelCodeSubmodule/Services/Camera/CamerasTargetsSettings.hpp"
#include "engine/assets/AssetPaths.hpp"
#include "engine/assets/ComponentRegistry.hpp"
#include "engine/assets/SceneLoader.hpp"
#include "engine/core/Errors.hpp"
#include "engine/core/SceneManager.hpp"
#include "support/TestGame.hpp"

namespace fs = std::filesystem;
using nlohmann::json;
using namespace Code::Game;
using Code::Game::UtilityEnums::CameraName;
using Code::VantrelCodeSubmodule::Math::FloatRange;

namespace {

// Each case writes a small scene file, loads it through the real SceneLoader and inspects the
// components that come out, so registration, field names and codecs are tested together.
class GameComponentsTest : public ::testing::Test {
protected:
    // A folder of its own: CTest runs the cases of this suite in parallel processes.
    barrage::testing::TempFolder folder{"game-components"};
    // Members are initialised in the order of declaration, so the folder must stay above this
    // line, just as the manager must stay above the scene reference it hands out.
    const fs::path root = folder.Path();
    engine::assets::ComponentRegistry registry;
    engine::SceneManager manager;
    engine::Scene& scene = manager.CreateScene("Level");

    // An output stream does not create missing directories, so the Scenes folder has to exist
    // before the first WriteScene.
    void SetUp() override {
        fs::create_directories(root / "Scenes");
        RegisterGameComponents(registry);
    }

    // The key is the scene path without its extension, as BuildInto takes it. The stream is a
    // temporary that closes at the end of the statement, so the file is complete before a loader
    // opens it.
    void WriteScene(const std::string& key, const json& objects) {
        std::ofstream(root / (key + ".json")) << json{{"format", 1}, {"objects", objects}}.dump(2);
    }

    /// Builds a one-object scene holding `component` and returns the object.
    engine::SceneObject& Build(const json& component) {
        // The second object is there to be pointed at: a component under test can hold a reference
        // to id 2 and the case can compare it with the object found at "Target".
        WriteScene("Scenes/Test", json::array({{{"id", 1}, {"name", "Holder"}, {"components", {component}}},
                                               {{"id", 2}, {"name", "Target"}}}));
        engine::assets::SceneLoader loader(engine::assets::AssetPaths(root), registry);
        loader.BuildInto("Scenes/Test", scene);
        return *manager.FindByPath("Holder");
    }

    // Returns the message of the DataError, or an empty string when the scene loads. The callers
    // search the text for a fragment, so a component that is wrongly accepted fails the test.
    // Exceptions of other types pass through and fail it too.
    std::string RefusalOf(const json& component) {
        try {
            Build(component);
        } catch (const engine::DataError& error) {
            return error.what();
        }
        return "";
    }
};

// The three colliders are listed twice, with and without the QuillPhysics prefix, because a scene
// file may use either name. A dropped registration is reported by the name in the loop.
TEST_F(GameComponentsTest, EveryRegisteredTypeIsFoundByItsName) {
    for (const char* name : {"HeroSettings",
                             "AimMarker",
                             "GunMarker",
                             "BombLaunchPointMarker",
                             "FinishPointMarker",
                             "HeightPointMarker",
                             "AimHUDView",
                             "TankSettings",
                             "ChineseTankView",
                             "DestroyTankView",
                             "TankHitEffectView",
                             "TankDestroyEffectView",
                             "LevelSettings",
                             "UnitView",
                             "CollisionHandler",
                             "CapsuleMarker",
                             "CubeMarker",
                             "CameraNameMarker",
                             "CamerasTargetsSettings",
                             "DontDestroyOnLoad",
                             "CustomCubeCollider",
                             "CustomPlaneCollider",
                             "CustomSphereCollider",
                             "QuillPhysics.CustomCubeCollider",
                             "QuillPhysics.CustomPlaneCollider",
                             "QuillPhysics.CustomSphereCollider"})
        EXPECT_NE(registry.FindComponent(name), nullptr) << name;
}

TEST_F(GameComponentsTest, TankSettingsReadTheirRangesSpeedAndTarget) {
    // Whole numbers such as 2 and 7 are given on purpose beside 4.5: the float fields must accept
    // JSON integers as well as fractions.
    auto& holder = Build({{"type", "TankSettings"},
                          {"MoveDuration", {{"min", 2}, {"max", 4.5}}},
                          {"StopDuration", {{"min", 3}, {"max", 1}}},
                          {"SpeedMove", 7},
                          {"TargetMove", {{"ref", 2}}}});
    const auto& tank = *holder.GetComponent<Arta::TankSettings>();
    EXPECT_EQ(tank.MoveDuration->Min(), 2.0f);
    EXPECT_EQ(tank.MoveDuration->Max(), 4.5f);
    // A reversed range is kept as given.
    EXPECT_EQ(tank.StopDuration->Min(), 3.0f);
    EXPECT_EQ(tank.StopDuration->Max(), 1.0f);
    EXPECT_EQ(tank.SpeedMove(), 7.0f);
    // The stored reference is only an id. After loading it must have become the very object that
    // carries id 2, hence the comparison of addresses.
    EXPECT_EQ(tank.TargetMove().Get(), manager.FindByPath("Target"));
    // The scene gives no entity, so the component keeps -1, which cannot be mistaken for entity 0.
    EXPECT_EQ(tank.entity, -1);
}

TEST_F(GameComponentsTest, RangesDefaultToZeroToOneAndAreNotShared) {
    auto& holder = Build({{"type", "TankSettings"}});
    const auto& tank = *holder.GetComponent<Arta::TankSettings>();
    // Stops the test here if a range was not created, since the lines below dereference both
    // pointers.
    ASSERT_TRUE(tank.MoveDuration && tank.StopDuration);
    EXPECT_EQ(tank.MoveDuration->Min(), 0.0f);
    EXPECT_EQ(tank.MoveDuration->Max(), 1.0f);
    // Shared pointers compare by address, so this holds for two equal ranges only if they are
    // separate objects. With one shared default, changing one duration would change the other.
    EXPECT_NE(tank.MoveDuration, tank.StopDuration);
}

// The name becomes part of the gtest case name, so it must be unique and made of letters and
// digits. The reason is a fragment the refusal must contain, not the whole message.
struct BadRangeCase {
    const char* name;
    json range;
    const char* reason;
};

// Derived from the plain fixture, so only the tests of this class are run once per bad range and
// the TEST_F cases stay unparameterised.
class GameComponentsBadRange : public GameComponentsTest, public ::testing::WithParamInterface<BadRangeCase> {};

// A refusal has to lead to the mistake in the data, so it must name the field, the cause and the
// scene that holds it.
TEST_P(GameComponentsBadRange, IsRefusedNamingTheFieldAndTheReason) {
    const std::string refusal = RefusalOf({{"type", "TankSettings"}, {"MoveDuration", GetParam().range}});
    EXPECT_NE(refusal.find("MoveDuration"), std::string::npos) << refusal;
    EXPECT_NE(refusal.find(GetParam().reason), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("Scenes/Test"), std::string::npos) << refusal;
}

// The cases cover a wrong shape, a missing member, a member too many and a wrong type. The last
// value, 1e39, is a valid double but lies above the largest float, about 3.4e38, so it has to be
// refused rather than turned into infinity.
INSTANTIATE_TEST_SUITE_P(Cases, GameComponentsBadRange,
                         ::testing::Values(BadRangeCase{"NotAnObject", json::array({1, 2}), "expected an object"},
                                           BadRangeCase{"Null", nullptr, "expected an object"},
                                           BadRangeCase{"MissingMax", {{"min", 1}}, "'max' is missing"},
                                           BadRangeCase{
                                               "UnknownMember", {{"min", 1}, {"max", 2}, {"mean", 1.5}}, "mean"},
                                           BadRangeCase{"NotANumber", {{"min", "one"}, {"max", 2}}, "min"},
                                           BadRangeCase{"TooLargeForAFloat", {{"min", 0}, {"max", 1e39}}, "max"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameComponentsTest, ARangeIsWrittenAsMinAndMax) {
    // 0.5 and 2.0 are exact in binary, so the floats survive the change to JSON doubles and can be
    // compared for equality.
    const auto range = std::make_shared<FloatRange>(0.5f, 2.0f);
    const json written =
        engine::assets::FieldCodec<std::shared_ptr<FloatRange>>::Write(range, engine::assets::WriteContext{});
    // The whole object is compared, so an extra member in the output would fail as well as a wrong
    // value.
    EXPECT_EQ(written, (json{{"min", 0.5}, {"max", 2.0}}));
}

TEST_F(GameComponentsTest, SettingsAndMarkersReadTheirStoredValues) {
    // One scene holds three objects, so several components share an object and the camera targets
    // can refer to the other two by id.
    WriteScene(
        "Scenes/Test",
        json::array(
            {{{"id", 1},
              {"name", "Artillery"},
              {"components",
               {{{"type", "HeroSettings"},
                 {"SpeedMove", 20},
                 {"DefaultScaleAim", 3},
                 {"MinScaleAim", 1},
                 {"TimeBeforeShot", 0.5},
                 {"TimeReload", 1.5},
                 {"GameOverCollider", nullptr}},
                {{"type", "AimMarker"},
                 {"ClampPosX", 12},
                 {"ClampPosZ", 30},
                 {"SpeedIncreaseAim", 0.05},
                 {"SpeedDecreaseAim", 0.002}},
                {{"type", "LevelSettings"}, {"ExampleFloat", 4.25}},
                {{"type", "QuillPhysics.CustomCubeCollider"}, {"Color", {1, 0, 0, 1}}}}}},
             {{"id", 2}, {"name", "VCam"}, {"components", {{{"type", "CameraNameMarker"}, {"Name", "UpDownShake"}}}}},
             {{"id", 3},
              {"name", "Targets"},
              {"components",
               {{{"type", "CamerasTargetsSettings"},
                 {"TargetsData",
                  {{{"Type", "UpDown"}, {"Follow", {{"ref", 1}}}, {"LookAt", {{"ref", 2}}}}, {{"Type", 3}}}}}}}}}));
    engine::assets::SceneLoader loader(engine::assets::AssetPaths(root), registry);
    loader.BuildInto("Scenes/Test", scene);
    auto& artillery = *manager.FindByPath("Artillery");

    const auto& hero = *artillery.GetComponent<Arta::HeroSettings>();
    EXPECT_EQ(hero.SpeedMove(), 20.0f);
    EXPECT_EQ(hero.DefaultScaleAim(), 3.0f);
    EXPECT_EQ(hero.MinScaleAim(), 1.0f);
    EXPECT_EQ(hero.TimeBeforeShot(), 0.5f);
    EXPECT_EQ(hero.TimeReload(), 1.5f);
    // Bomb is left out of the file and reads as null, while GameOverCollider is written as an
    // explicit null. Neither stops the scene from loading.
    EXPECT_EQ(hero.Bomb(), nullptr);

    const auto& aim = *artillery.GetComponent<Arta::AimMarker>();
    EXPECT_EQ(aim.ClampPosX(), 12.0f);
    EXPECT_EQ(aim.ClampPosZ(), 30.0f);
    // Exact equality is meant: the stored double must narrow to the same float as the literal.
    EXPECT_EQ(aim.SpeedIncreaseAim(), 0.05f);
    EXPECT_EQ(aim.SpeedDecreaseAim(), 0.002f);
    EXPECT_EQ(artillery.GetComponent<Level::LevelSettings>()->ExampleFloat(), 4.25f);
    // Stored under the prefixed name, yet found by its C++ type.
    EXPECT_EQ(artillery.GetComponent<Code::VantrelCodeSubmodule::CollisionHandling::QuillPhysics::CustomCubeCollider>()
                  ->Color(),
              glm::vec4(1, 0, 0, 1));

    using namespace Code::VantrelCodeSubmodule::Services::Camera;
    EXPECT_EQ(manager.FindByPath("VCam")->GetComponent<CameraNameMarker>()->Name(), CameraName::UpDownShake);
    auto& targets = *manager.FindByPath("Targets")->GetComponent<CamerasTargetsSettings>();
    // Checked with ASSERT because the lines below index both elements.
    ASSERT_EQ(targets.GetTargetsData().size(), 2u);
    EXPECT_EQ(targets.GetTargetsData()[0].Type(), CameraName::UpDown);
    // The file refers to the object by id, but the field resolves to that object's Transform.
    EXPECT_EQ(targets.GetTargetsData()[0].Follow().Get(), &artillery.GetTransform());
    EXPECT_EQ(targets.GetTargetsData()[0].LookAt().Get(), &manager.FindByPath("VCam")->GetTransform());
    // The second entry gives its type as the number 3 and not as a name, so both spellings of the
    // enum are accepted.
    EXPECT_EQ(targets.GetTargetsData()[1].Type(), CameraName::UpDownShake);
    // An omitted reference stays empty and is no error, unlike an omitted Type.
    EXPECT_FALSE(targets.GetTargetsData()[1].Follow());
}

// Type is required for a camera target, while the null Follow given here is not what the refusal
// complains about.
TEST_F(GameComponentsTest, ACameraTargetWithoutTypeOrWithAnUnknownNameIsRefused) {
    const std::string noType =
        RefusalOf({{"type", "CamerasTargetsSettings"}, {"TargetsData", {{{"Follow", nullptr}}}}});
    // The message must carry the index, so the faulty entry can be found in a longer list.
    EXPECT_NE(noType.find("TargetsData[0]"), std::string::npos) << noType;
    EXPECT_NE(noType.find("'Type' is missing"), std::string::npos) << noType;

    const std::string unknown = RefusalOf({{"type", "CameraNameMarker"}, {"Name", "Sideways"}});
    EXPECT_NE(unknown.find("Name"), std::string::npos) << unknown;
    // The refused text itself is quoted, which makes a misspelt camera name easy to find in the
    // scene file.
    EXPECT_NE(unknown.find("Sideways"), std::string::npos) << unknown;
}

}  // namespace
