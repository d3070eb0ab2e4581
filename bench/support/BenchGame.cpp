#include "bench/support/BenchGame.hpp"

#include <exception>

#include "Code/Game/Level/LevelEntryPoint.hpp"
#include "app/GameSession.hpp"
#include "engine/analytics/AnalyticsSdk.hpp"
#include "engine/assets/AssetDatabase.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/ui/Button.hpp"

namespace barrage::bench {

// Hands the engine the frame the benchmark set.
class BenchGame::FrameSource final : public engine::InputSource {
public:
    engine::InputFrame next;
    engine::InputFrame NextFrame() override { return std::move(next); }
};

BenchGame::BenchGame(std::filesystem::path assets) : _data("data"), _source(std::make_unique<FrameSource>()) {
    // Logging is part of a frame's cost, but the console would time the terminal, not the game.
    engine::Log::SetConsoleEnabled(false);
    app::RegisterAllTypes(_registry);
    engine::analytics::AnalyticsSdk::Reset();
    engine::analytics::AnalyticsSdk::SetOutputFolder(_data.Path());
    _engine = std::make_unique<engine::Engine>(engine::EngineOptions{std::move(assets), _data.Path()}, _registry);
    _engine->SetInputSource(_source.get());
    _engine->SetInputDispatch([this] {
        const std::string& click = engine::Input::Current().click;
        if (!click.empty()) engine::ui::ClickButtonUnder(_engine->Scenes(), click);
    });
    engine::Random::Seed(1);
}

BenchGame::~BenchGame() {
    _engine.reset();
    engine::analytics::AnalyticsSdk::SetOutputFolder({});
}

void BenchGame::OpenScene(const std::string& key) {
    auto load = _engine->Assets().LoadSceneAsync(key, 0, true);
    _engine->Scenes().EndOfFrame();
    if (load.Error()) std::rethrow_exception(load.Error());
}

void BenchGame::RunFrame(engine::InputFrame input) {
    _source->next = std::move(input);
    _engine->RunFrame(FrameTime);
}

Code::Game::Level::LevelEntryPoint* BenchGame::Level() const {
    return _engine->Scenes().FindFirst<Code::Game::Level::LevelEntryPoint>();
}

}  // namespace barrage::bench
