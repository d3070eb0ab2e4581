/*
 * Checks how a virtual camera's targets, lens and priority pass between stored scene JSON and the
 * live component, and what becomes of its targets when their objects go. All but the last case
 * write a small scene file to a temporary folder, build it through the component registry and
 * scene loader, and then inspect the camera found by path. The type has to be registered before a
 * scene is built, which SetUp does. A target is stored as an object id and read back as that
 * object's Transform.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetPaths.hpp"
#include "engine/assets/ComponentRegistry.hpp"
#include "engine/assets/SceneLoader.hpp"
#include "engine/cameras/VirtualCamera.hpp"
#include "engine/core/SceneManager.hpp"
#include "support/TestGame.hpp"

namespace fs = std::filesystem;
using nlohmann::json;

namespace engine::cameras {
namespace {

class VirtualCameraTest : public ::testing::Test {
protected:
    // A folder of its own: CTest runs the cases of this suite in parallel processes.
    barrage::testing::TempFolder folder{"virtual-camera"};
    // Needs the folder declared above it, since members are initialized in order.
    const fs::path root = folder.Path();
    assets::ComponentRegistry registry;
    SceneManager manager;
    Scene& scene = manager.CreateScene("Level");

    void SetUp() override { registry.RegisterComponent<VirtualCamera>("VirtualCamera"); }

    VirtualCamera& Load(const json& camera) {
        const json objects = json::array({{{"id", 1}, {"name", "VCam"}, {"components", {camera}}},
                                          {{"id", 2}, {"name", "Gun"}},
                                          {{"id", 3}, {"name", "Field"}}});
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the loader opens it.
        std::ofstream(root / "Level.json") << json{{"format", 1}, {"objects", objects}}.dump();
        assets::SceneLoader loader(assets::AssetPaths(root), registry);
        loader.BuildInto("Level", scene);
        return *manager.FindByPath("VCam")->GetComponent<VirtualCamera>();
    }
};

TEST_F(VirtualCameraTest, StoredDataGivesTargetsLensAndPriority) {
    auto& camera = Load({{"type", "VirtualCamera"},
                         {"Follow", {{"ref", 2}}},
                         {"LookAt", {{"ref", 3}}},
                         {"FieldOfView", 40},
                         {"NearClip", 0.5},
                         {"FarClip", 200},
                         {"Priority", 3}});
    EXPECT_EQ(camera.Follow().Get(), &manager.FindByPath("Gun")->GetTransform());
    EXPECT_EQ(camera.LookAt().Get(), &manager.FindByPath("Field")->GetTransform());
    EXPECT_EQ(camera.GetLens(), (Lens{40.0f, 0.5f, 200.0f}));
    EXPECT_EQ(camera.Priority(), 3);
}

TEST_F(VirtualCameraTest, ACameraWithoutStoredValuesHasNoTargetsAndTheDefaultLens) {
    auto& camera = Load({{"type", "VirtualCamera"}});
    EXPECT_FALSE(camera.Follow());
    EXPECT_FALSE(camera.LookAt());
    EXPECT_EQ(camera.GetLens(), Lens{});
}

TEST_F(VirtualCameraTest, WrittenDataReadsBackTheSameCamera) {
    auto& camera = Load({{"type", "VirtualCamera"}, {"Follow", {{"ref", 2}}}, {"FieldOfView", 35.5}, {"Priority", 7}});
    assets::WriteContext ids;
    // References are written as ids, so the context must know the target's id before
    // WriteComponent runs.
    ids.SetId(*manager.FindByPath("Gun"), 2);
    const json written = registry.WriteComponent(camera, ids);
    EXPECT_EQ(written["type"], "VirtualCamera");
    EXPECT_EQ(written["Follow"], (json{{"ref", 2}}));
    // An unset target is written as null, not left out: `written` is const, and indexing it by a
    // missing key would not be valid.
    EXPECT_EQ(written["LookAt"], nullptr);
    // 35.5 has an exact binary form, so it survives the trip through float unchanged.
    EXPECT_EQ(written["FieldOfView"], 35.5);
    EXPECT_EQ(written["Priority"], 7);
}

TEST_F(VirtualCameraTest, TargetsGoMissingWithTheirObjects) {
    auto& camera = scene.CreateObject("VCam").AddComponent<VirtualCamera>();
    auto& target = scene.CreateObject("Target");
    camera.SetFollow(target.GetTransform());
    camera.SetLookAt(target.GetTransform());
    manager.DestroyImmediate(target);
    EXPECT_FALSE(camera.Follow());
    EXPECT_FALSE(camera.LookAt());
}

}  // namespace
}  // namespace engine::cameras
