/*
 * Builds the engine with its component types, analytics output and random seed, and takes it down
 * again. Analytics and the random source are static, shared by the whole process, so each host
 * sets them anew, and two hosts alive at once would disturb each other. Clicks reach the HUD
 * through the input dispatch set in the constructor.
 */
#include "app/GameHost.hpp"

#include <exception>

#include "Code/Game/GameComponents.hpp"
#include "Code/VantrelCodeSubmodule/ToolkitComponents.hpp"
#include "engine/analytics/AnalyticsSdk.hpp"
#include "engine/assets/AssetDatabase.hpp"
#include "engine/core/Random.hpp"
#include "engine/input/Input.hpp"
#include "engine/runtime/EngineComponents.hpp"
#include "engine/ui/Button.hpp"

namespace barrage::app {

void RegisterAllTypes(engine::assets::ComponentRegistry& registry) {
    engine::RegisterEngineComponents(registry);
    Code::VantrelCodeSubmodule::RegisterToolkitComponents(registry);
    Code::Game::RegisterGameComponents(registry);
}

GameHost::GameHost(std::filesystem::path assets, std::filesystem::path dataFolder, std::uint64_t seed) {
    RegisterAllTypes(_registry);
    engine::analytics::AnalyticsSdk::Reset();
    // Must come before the engine is built, which moves from `dataFolder`.
    engine::analytics::AnalyticsSdk::SetOutputFolder(dataFolder);
    _engine =
        std::make_unique<engine::Engine>(engine::EngineOptions{std::move(assets), std::move(dataFolder)}, _registry);
    engine::Random::Seed(seed);
    _engine->SetInputDispatch([this] {
        const std::string& click = engine::Input::Current().click;
        if (!click.empty()) engine::ui::ClickButtonUnder(_engine->Scenes(), click);
    });
}

GameHost::~GameHost() {
    // The engine goes first, while the analytics folder is still set and the registry it reads
    // still exists.
    _engine.reset();
    engine::analytics::AnalyticsSdk::SetOutputFolder({});
}

void GameHost::OpenScene(const std::string& key) {
    auto load = _engine->Assets().LoadSceneAsync(key, 0, true);
    // Ending the frame by hand carries out the load now; only then is the error read.
    _engine->Scenes().EndOfFrame();
    if (load.Error()) std::rethrow_exception(load.Error());
}

}  // namespace barrage::app
