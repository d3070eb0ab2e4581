// A frame of every shipped level through the scene renderer and the GL back end (offscreen): the meshes
// are instanced, so a level costs a few dozen draw calls however many objects it holds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/cameras/CameraDirector.hpp"
#include "engine/core/Errors.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/GlRenderBackend.hpp"
#include "engine/render/scene/MeshRenderer.hpp"
#include "engine/render/scene/SceneRenderer.hpp"
#include "support/TestGame.hpp"

namespace engine::render {
namespace {

// Holds for every level alike, whatever its number of objects.
constexpr int MaxDrawCallsPerFrame = 40;

// Every level the build ships, as BuildSettings lists them.
std::vector<std::string> ShippedLevels() {
    // Runs while the tests are being registered, before any fixture exists. A missing file or key
    // throws there, so it can't pass as an empty list of levels.
    std::ifstream in(std::filesystem::path(BARRAGE_SOURCE_DIR) / "assets" / "BuildSettings.json");
    const nlohmann::json settings = nlohmann::json::parse(in);
    std::vector<std::string> keys;
    for (const auto& key : settings.at("fields").at("Scenes")) keys.push_back(key.get<std::string>());
    return keys;
}

class ShippedLevelFrameTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        // The final 0 keeps a driver that the environment already names.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        try {
            _window.emplace(platform::Window::Create("level frame test", 1280, 720, false));
        } catch (const EngineError& error) {
            // Skipping returns from SetUp, so the back end stays null and the test body doesn't
            // run; TearDown still does, and its resets are harmless on empty members.
            GTEST_SKIP() << "No GL context here: " << error.what();
        }
        _backend = std::make_unique<GlRenderBackend>();
    }
    void TearDown() override {
        // The back end's GL objects need the window's context, so it must go before the window.
        _backend.reset();
        _window.reset();
    }

    std::optional<platform::Window> _window;
    std::unique_ptr<GlRenderBackend> _backend;
};

TEST_P(ShippedLevelFrameTest, AFrameCostsAFewDozenDrawCalls) {
    barrage::testing::TestGame game;
    game.OpenScene(GetParam());
    SceneRenderer renderer(*_backend);
    cameras::CameraDirector director;
    FrameStats stats;
    // The camera stage runs before the render stage, so each frame is drawn with the director's
    // output of that same frame.
    game.Engine().SetCameraStage([&] { director.Update(game.Scenes(), Time::DeltaTime(), Time::GameTime()); });
    game.Engine().SetRenderStage([&] { stats = renderer.Render(game.Scenes(), director.Output(), {1280, 720}); });
    // Each frame overwrites the stats, so the checks see the last one.
    game.Idle(3);
    // Both stages capture locals by reference, and those locals die before the game does, so the
    // stages are cleared first.
    game.Engine().SetCameraStage({});
    game.Engine().SetRenderStage({});

    int drawn = 0;
    // Enabled adds 0 or 1, giving the number of instances the frame should have drawn.
    for (const MeshRenderer* mesh : game.Scenes().FindAll<MeshRenderer>()) drawn += mesh->Enabled();
    EXPECT_EQ(stats.instancesDrawn, drawn);
    EXPECT_GT(stats.drawCalls, 0);
    EXPECT_LE(stats.drawCalls, MaxDrawCallsPerFrame) << "for " << drawn << " mesh renderers";
}

// Only the last part of a level's key names the test: Scenes/Empty would give Empty. Two levels
// must therefore not share it.
INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelFrameTest, ::testing::ValuesIn(ShippedLevels()),
                         [](const auto& info) { return std::filesystem::path(info.param).filename().string(); });

}  // namespace
}  // namespace engine::render
