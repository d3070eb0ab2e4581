// Test support: the game host (as the barrage binary builds it) over an assets folder of the test's
// choice and a fresh data folder, stepped at a fixed frame time with input set by the test.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/runtime/Engine.hpp"
#include "tests/support/TempFolder.hpp"

namespace barrage::app {
class GameHost;
}

namespace barrage::testing {

/// The shipped assets folder.
std::filesystem::path ShippedAssets();

class TestGame {
public:
    /// `assets` defaults to the shipped assets; `dataFolder` to a fresh temporary folder.
    explicit TestGame(std::filesystem::path assets = ShippedAssets(), std::filesystem::path dataFolder = {});
    ~TestGame();

    engine::Engine& Engine();
    engine::SceneManager& Scenes();
    const std::filesystem::path& DataFolder() const { return _dataFolder; }

    /// Loads a scene by asset key now (as at the end of a frame); fails the test on a refused file.
    void OpenScene(const std::string& key);
    /// Runs `frames` frames of 1/60 s with `input` each frame (a press is derived from the previous frame).
    void Run(int frames, engine::InputFrame input = {});
    void Hold(int frames, float mouseX = 0.0f, float mouseY = 0.0f);
    void Release();
    void Idle(int frames) { Run(frames); }
    void PressKey(const std::string& key);
    void Click(const std::string& objectName);

    engine::LogCapture& Log() { return _log; }

private:
    class FrameSource;
    std::unique_ptr<TempFolder> _ownedData;
    std::filesystem::path _dataFolder;
    std::unique_ptr<FrameSource> _source;
    std::unique_ptr<app::GameHost> _host;
    engine::LogCapture _log;
};

}  // namespace barrage::testing
