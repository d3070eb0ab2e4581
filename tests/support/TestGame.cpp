/*
 * Drives a game host one frame at a time with scripted input. The input helpers each fill an
 * InputFrame and hand it to Run, which puts it in the FrameSource before stepping the engine;
 * NextFrame then supplies it. The source persists between Run calls, so whether a frame counts as
 * a press depends on earlier frames.
 */
#include "TestGame.hpp"

#include <gtest/gtest.h>

#include "app/GameHost.hpp"
#include "engine/analytics/AnalyticsSdk.hpp"
#include "engine/assets/AssetDatabase.hpp"
#include "engine/core/Random.hpp"
#include "engine/ui/Button.hpp"

namespace barrage::testing {

std::filesystem::path ShippedAssets() {
    return std::filesystem::path(BARRAGE_SOURCE_DIR) / "assets";
}

// Hands the engine the frame the test set, deriving the press from the previous frame.
class TestGame::FrameSource final : public engine::InputSource {
public:
    engine::InputFrame next;
    bool wasHeld = false;

    engine::InputFrame NextFrame() override {
        engine::InputFrame frame = next;
        // Overrides any value the test set: after an unheld frame, Hold(3) gives true, false,
        // false, and a Hold straight after it gives no new press.
        frame.pointerPressed = frame.pointerHeld && !wasHeld;
        wasHeld = frame.pointerHeld;
        return frame;
    }
};

TestGame::TestGame(std::filesystem::path assets, std::filesystem::path dataFolder) {
    engine::Log::SetConsoleEnabled(false);
    // A folder passed in is not owned and outlives this object, so a second TestGame can reuse its
    // contents.
    if (dataFolder.empty()) {
        _ownedData = std::make_unique<TempFolder>("data");
        dataFolder = _ownedData->Path();
    }
    _dataFolder = dataFolder;
    _source = std::make_unique<FrameSource>();
    _host = std::make_unique<app::GameHost>(std::move(assets), _dataFolder, 1);
    _host->Engine().SetInputSource(_source.get());
}

TestGame::~TestGame() {
    // Destroys the host while _log still exists; by member order _log, declared last, would go
    // first.
    _host.reset();
    engine::analytics::AnalyticsSdk::Reset();
}

engine::Engine& TestGame::Engine() {
    return _host->Engine();
}
engine::SceneManager& TestGame::Scenes() {
    return _host->Engine().Scenes();
}

void TestGame::OpenScene(const std::string& key) {
    try {
        _host->OpenScene(key);
    } catch (const std::exception& e) {
        // FAIL returns from this method only, so the calling test carries on.
        FAIL() << "scene " << key << " refused: " << e.what();
    }
}

void TestGame::Run(int frames, engine::InputFrame input) {
    for (int i = 0; i < frames; ++i) {
        _source->next = input;
        _host->Engine().RunFrame(1.0f / 60.0f);
        // Keys, clicks and releases last one frame.
        input.keysDown.clear();
        input.click.clear();
        input.pointerReleased = false;
    }
}

void TestGame::Hold(int frames, float mouseX, float mouseY) {
    engine::InputFrame input;
    input.pointerHeld = true;
    input.mouseX = mouseX;
    input.mouseY = mouseY;
    Run(frames, input);
}

void TestGame::Release() {
    engine::InputFrame input;
    input.pointerReleased = true;
    Run(1, input);
}

void TestGame::PressKey(const std::string& key) {
    engine::InputFrame input;
    input.keysDown.push_back(key);
    Run(1, input);
}

void TestGame::Click(const std::string& objectName) {
    engine::InputFrame input;
    input.click = objectName;
    Run(1, input);
}

}  // namespace barrage::testing
