// Benchmark support: the game host (as the barrage binary builds it) over an assets folder of the
// benchmark's choice and a scratch data folder, stepped at a fixed frame time with the input the
// benchmark gives each frame.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/input/Input.hpp"
#include "engine/runtime/Engine.hpp"
#include "tests/support/TempFolder.hpp"

namespace Code::Game::Level {
class LevelEntryPoint;
}

namespace barrage::app {
class GameHost;
}

namespace barrage::bench {

class BenchGame {
public:
    /// Seconds per frame, as the headless run's default.
    static constexpr float FrameTime = 1.0f / 60.0f;

    explicit BenchGame(std::filesystem::path assets);
    ~BenchGame();
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    engine::Engine& Engine();

    /// Loads a scene by asset key now, as at the end of a frame. Throws the loader's error when refused.
    void OpenScene(const std::string& key);
    /// Runs one frame of FrameTime with `input`.
    void RunFrame(engine::InputFrame input);
    /// The level's composition root, or null outside a level.
    Code::Game::Level::LevelEntryPoint* Level() const;

private:
    class FrameSource;

    testing::TempFolder _data;
    std::unique_ptr<FrameSource> _source;
    std::unique_ptr<app::GameHost> _host;
};

}  // namespace barrage::bench
