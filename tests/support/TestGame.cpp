#include "TestGame.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>

#include "app/GameSession.hpp"
#include "engine/analytics/AnalyticsSdk.hpp"
#include "engine/assets/AssetDatabase.hpp"
#include "engine/core/Random.hpp"
#include "engine/ui/Button.hpp"

namespace barrage::testing {

TempFolder::TempFolder(const std::string& label) {
    static std::atomic<int> counter{0};
    _path = std::filesystem::temp_directory_path() /
            ("barrage-" + label + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(_path);
    std::filesystem::create_directories(_path);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

std::filesystem::path ShippedAssets() { return std::filesystem::path(BARRAGE_SOURCE_DIR) / "assets"; }

// Hands the engine the frame the test set, deriving the press from the previous frame.
class TestGame::FrameSource final : public engine::InputSource {
public:
    engine::InputFrame next;
    bool wasHeld = false;

    engine::InputFrame NextFrame() override {
        engine::InputFrame frame = next;
        frame.pointerPressed = frame.pointerHeld && !wasHeld;
        wasHeld = frame.pointerHeld;
        return frame;
    }
};

TestGame::TestGame(std::filesystem::path assets, std::filesystem::path dataFolder) {
    engine::Log::SetConsoleEnabled(false);
    if (dataFolder.empty()) {
        _ownedData = std::make_unique<TempFolder>("data");
        dataFolder = _ownedData->Path();
    }
    _dataFolder = dataFolder;
    app::RegisterAllTypes(_registry);
    engine::analytics::AnalyticsSdk::Reset();
    engine::analytics::AnalyticsSdk::SetOutputFolder(_dataFolder);
    _source = std::make_unique<FrameSource>();
    _engine = std::make_unique<engine::Engine>(engine::EngineOptions{std::move(assets), _dataFolder}, _registry);
    _engine->SetInputSource(_source.get());
    _engine->SetInputDispatch([this] {
        const std::string& click = engine::Input::Current().click;
        if (!click.empty()) engine::ui::ClickButtonUnder(_engine->Scenes(), click);
    });
    engine::Random::Seed(1);
}

TestGame::~TestGame() {
    _engine.reset();
    engine::analytics::AnalyticsSdk::Reset();
}

void TestGame::OpenScene(const std::string& key) {
    auto load = _engine->Assets().LoadSceneAsync(key, 0, true);
    _engine->Scenes().EndOfFrame();
    if (load.Error()) {
        try {
            std::rethrow_exception(load.Error());
        } catch (const std::exception& e) {
            FAIL() << "scene " << key << " refused: " << e.what();
        }
    }
}

void TestGame::Run(int frames, engine::InputFrame input) {
    for (int i = 0; i < frames; ++i) {
        _source->next = input;
        _engine->RunFrame(1.0f / 60.0f);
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
