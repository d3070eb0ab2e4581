#include "bench/support/BenchGame.hpp"

#include "Code/Game/Level/LevelEntryPoint.hpp"
#include "app/GameHost.hpp"
#include "engine/core/Log.hpp"

namespace barrage::bench {

// Hands the engine the frame the benchmark set.
class BenchGame::FrameSource final : public engine::InputSource {
public:
    engine::InputFrame next;
    engine::InputFrame NextFrame() override { return std::move(next); }
};

BenchGame::BenchGame(std::filesystem::path assets) : _data("bench-data"), _source(std::make_unique<FrameSource>()) {
    // Logging is part of a frame's cost, but the console would time the terminal, not the game.
    engine::Log::SetConsoleEnabled(false);
    _host = std::make_unique<app::GameHost>(std::move(assets), _data.Path(), 1);
    _host->Engine().SetInputSource(_source.get());
}

BenchGame::~BenchGame() = default;

engine::Engine& BenchGame::Engine() {
    return _host->Engine();
}

void BenchGame::OpenScene(const std::string& key) {
    _host->OpenScene(key);
}

void BenchGame::RunFrame(engine::InputFrame input) {
    _source->next = std::move(input);
    _host->Engine().RunFrame(FrameTime);
}

Code::Game::Level::LevelEntryPoint* BenchGame::Level() const {
    return _host->Engine().Scenes().FindFirst<Code::Game::Level::LevelEntryPoint>();
}

}  // namespace barrage::bench
