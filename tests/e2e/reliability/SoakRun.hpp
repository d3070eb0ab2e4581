// The soak run: a headless game over the shipped levels for many frames, played by the autoplay bot
// with a rough player on top (a tap on whichever result screen shows, the moment it shows, and now and
// then a burst of R presses, restart clicks and random taps), measuring what a long session must keep:
// no error lines, flat memory once every level has been played, and stored progress that agrees with
// the analytics record. Header-only: the soak test and bench/soak.cpp both run it.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Code/VantrelCodeSubmodule/GameSettings/BuildSettings.hpp"
#include "Code/VantrelCodeSubmodule/Services/LevelBoot/LevelService.hpp"
#include "app/AutoPlayer.hpp"
#include "app/CliOptions.hpp"
#include "app/GameSession.hpp"
#include "engine/analytics/AnalyticsSdk.hpp"
#include "engine/assets/SceneList.hpp"
#include "engine/assets/SceneLoader.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "engine/ui/Button.hpp"

namespace barrage::soak {

struct SoakOptions {
    std::filesystem::path assets;
    /// Must be empty or missing: the run starts from a new player's progress.
    std::filesystem::path dataFolder;
    int frames = 20000;
    /// Seeds the rough player's choices (the game's own random source is seeded by the session).
    std::uint32_t seed = 1;
};

struct SoakReport {
    int frames = 0;
    int levelScenes = 0;
    /// Frame at which the first level loop ended (every level scene played once and the next one
    /// started); 0 when it never did.
    int firstLoopEndFrame = 0;
    /// Memory as MeasuredBytes counts it at that frame, at its highest after it, and at the end of the
    /// frames (the session still open).
    std::int64_t heldAfterFirstLoop = 0;
    std::int64_t heldPeakAfterFirstLoop = 0;
    std::int64_t heldAtEnd = 0;
    /// Resident memory (/proc/self/statm) at the same two moments, whatever the build.
    std::int64_t residentAfterFirstLoop = 0;
    std::int64_t residentAtEnd = 0;
    /// MeasuredBytes every SampleFrames frames.
    std::vector<std::int64_t> heldSamples;
    static constexpr int SampleFrames = 10000;

    int rPresses = 0;
    int clicks = 0;
    int restartClicks = 0;

    int errorLines = 0;
    /// The first few error lines, to show what went wrong.
    std::vector<std::string> firstErrors;

    /// From analytics.jsonl.
    int gameStarted = 0;
    int gameFinishedWon = 0;
    int gameFinishedLost = 0;
    /// The level number of the last GameStarted call; -1 for none.
    int lastStartedLevelNumber = -1;

    /// From progress.json after the session closed; -1 when the key is absent.
    int storedTotalLevelsPlayed = -1;
    int storedLevelIndex = -1;
    int storedLastStartedLevel = -1;
    /// The scene active at the end of the frames, and the level scene the stored index names.
    std::string activeSceneAtEnd;
    std::string storedIndexScene;
};

#if defined(__SANITIZE_ADDRESS__)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

inline std::int64_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::int64_t size = 0, resident = 0;
    statm >> size >> resident;
    return resident * static_cast<std::int64_t>(::sysconf(_SC_PAGESIZE));
}

/// What the growth check measures: resident memory; under AddressSanitizer, whose resident set also
/// holds freed blocks in quarantine (up to 256 MiB by default) and grows while it fills, the
/// allocator's count of live heap bytes instead.
inline std::int64_t MeasuredBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<std::int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    return ResidentBytes();
#endif
}

/// The name of what MeasuredBytes counts, for messages and figures.
inline const char* MeasureName() {
#if defined(__SANITIZE_ADDRESS__)
    return "live heap bytes (AddressSanitizer build)";
#else
    return "resident bytes";
#endif
}

/// The autoplay bot with a rough player's habits added.
class RoughPlayer final : public engine::InputSource {
public:
    RoughPlayer(engine::SceneManager& scenes, float frameTime, std::uint32_t seed, SoakReport& report)
        : _scenes(scenes), _frameTime(frameTime), _random(seed), _report(report) {
        _bot.emplace(scenes, frameTime);
    }

    engine::InputFrame NextFrame() override {
        // The bot keeps a result for every level it has seen start, for its end-of-run table; a fresh
        // bot now and then keeps that record out of the memory the soak measures.
        if (_bot->Ended().size() >= BotRecordLimit) {
            _bot.reset();
            _bot.emplace(_scenes, _frameTime);
        }
        engine::InputFrame frame = _bot->NextFrame();
        if (_roughFramesLeft == 0 && Chance(1.0 / 1500.0)) _roughFramesLeft = Between(30, 240);
        if (_roughFramesLeft > 0) {
            --_roughFramesLeft;
            if (Chance(1.0 / 6.0)) {
                frame.keysDown.push_back("R");
                ++_report.rPresses;
            }
            if (Chance(1.0 / 10.0)) {
                frame.pointerHeld = !_roughHeld;
                frame.pointerReleased = _roughHeld;
                frame.mouseX = static_cast<float>(Between(-20, 20)) / 10.0f;
                frame.mouseY = static_cast<float>(Between(-20, 20)) / 10.0f;
                _roughHeld = frame.pointerHeld;
            }
        }
        // A click every frame on a button that shows: the result screens always, and during a rough
        // patch the restart button of the game screen as well. Clicking a hidden button is refused
        // with an error line by design, so none is sent.
        if (frame.click.empty()) {
            for (const char* screen : {"VictoryScreen", "DefeatScreen", "GameScreen"}) {
                const bool restart = std::string(screen) == "GameScreen";
                if (restart && _roughFramesLeft == 0) continue;
                if (!ShowsButton(screen)) continue;
                frame.click = screen;
                if (restart) ++_report.restartClicks;
                break;
            }
        }
        if (!frame.click.empty()) ++_report.clicks;
        // The rough taps change what is held, so the press is derived again from the frame before.
        frame.pointerPressed = frame.pointerHeld && !_wasHeld;
        _wasHeld = frame.pointerHeld;
        return frame;
    }

private:
    bool Chance(double probability) { return std::bernoulli_distribution(probability)(_random); }
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(_random); }

    bool ShowsButton(const std::string& name) const {
        bool shown = false;
        _scenes.VisitAll(false, [&](const engine::SceneObject& object) {
            if (object.Name() != name) return true;
            shown = object.GetComponentInChildren<engine::ui::Button>(false) != nullptr;
            return false;
        });
        return shown;
    }

    static constexpr std::size_t BotRecordLimit = 64;

    engine::SceneManager& _scenes;
    float _frameTime;
    std::optional<app::AutoPlayer> _bot;
    std::mt19937 _random;
    SoakReport& _report;
    int _roughFramesLeft = 0;
    bool _roughHeld = false;
    bool _wasHeld = false;
};

namespace detail {

// Counts the error lines while it lives; a counter rather than a capture, which would hold every line
// of a long run.
class ErrorCounter {
public:
    explicit ErrorCounter(SoakReport& report)
        : _id(engine::Log::AddListener([&report](const engine::LogLine& line) {
              if (line.level != engine::LogLevel::Error) return;
              if (report.firstErrors.size() < 5) report.firstErrors.push_back(line.text);
              ++report.errorLines;
          })) {}
    ~ErrorCounter() { engine::Log::RemoveListener(_id); }
    ErrorCounter(const ErrorCounter&) = delete;
    ErrorCounter& operator=(const ErrorCounter&) = delete;

private:
    int _id;
};

inline void ReadAnalytics(const std::filesystem::path& file, SoakReport& report) {
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const auto call = nlohmann::json::parse(line);
        if (call.at("call") == "GameStarted") {
            ++report.gameStarted;
            report.lastStartedLevelNumber = std::stoi(call.at("level").get<std::string>());
        } else if (call.at("call") == "GameFinished") {
            ++(call.at("completed").get<bool>() ? report.gameFinishedWon : report.gameFinishedLost);
        }
    }
}

inline int CountStarted(const std::vector<engine::analytics::AnalyticsCall>& calls) {
    int started = 0;
    for (const auto& call : calls) started += call.kind == engine::analytics::AnalyticsCall::Kind::GameStarted;
    return started;
}

}  // namespace detail

/// Plays the soak; throws what the session throws (a refused data file).
inline SoakReport RunSoak(const SoakOptions& options) {
    using Code::VantrelCodeSubmodule::GameSettings::BuildSettings;
    SoakReport report;
    report.frames = options.frames;

    const detail::ErrorCounter errors(report);
    engine::Log::SetConsoleEnabled(false);

    app::CliOptions cli;
    cli.headless = true;
    cli.assets = options.assets;
    cli.dataDir = options.dataFolder;
    cli.frames = options.frames;
    std::vector<std::string> levelScenes;
    {
        app::GameSession session(cli);
        engine::Engine& engine = session.Engine();
        levelScenes = engine.Loader().LoadSettings<BuildSettings>("BuildSettings")->Scenes();
        report.levelScenes = static_cast<int>(levelScenes.size());
        RoughPlayer player(engine.Scenes(), session.FrameTime(), options.seed, report);
        session.SetInputSource(&player);
        for (int frame = 1; frame <= options.frames; ++frame) {
            session.RunFrame(session.FrameTime());
            if (report.firstLoopEndFrame == 0) {
                if (detail::CountStarted(engine::analytics::AnalyticsSdk::Calls()) > report.levelScenes) {
                    report.firstLoopEndFrame = frame;
                    report.heldAfterFirstLoop = report.heldPeakAfterFirstLoop = MeasuredBytes();
                    report.residentAfterFirstLoop = ResidentBytes();
                }
            } else if (frame % 600 == 0) {
                // The SDK stand-in keeps every call in memory for tests, which the real SDK does not;
                // dropping that record (the file keeps every line) leaves the game's own memory.
                engine::analytics::AnalyticsSdk::Reset();
                engine::analytics::AnalyticsSdk::SetOutputFolder(options.dataFolder);
                report.heldPeakAfterFirstLoop = std::max(report.heldPeakAfterFirstLoop, MeasuredBytes());
            }
            if (frame % SoakReport::SampleFrames == 0) report.heldSamples.push_back(MeasuredBytes());
        }
        report.heldAtEnd = MeasuredBytes();
        report.heldPeakAfterFirstLoop = std::max(report.heldPeakAfterFirstLoop, report.heldAtEnd);
        report.residentAtEnd = ResidentBytes();
        report.activeSceneAtEnd = engine.Scenes().ActiveScene().Name();
        session.SetInputSource(nullptr);
    }

    detail::ReadAnalytics(options.dataFolder / "analytics.jsonl", report);
    const engine::storage::KeyValueStore stored(options.dataFolder / "progress.json");
    using Code::VantrelCodeSubmodule::Services::LevelBoot::LevelService;
    report.storedTotalLevelsPlayed = stored.GetInt(LevelService::TotalLevelsPlayed, -1);
    report.storedLevelIndex = stored.GetInt(LevelService::CurrentLevelIndex, -1);
    report.storedLastStartedLevel = stored.GetInt(LevelService::PreviousLevelIndex, -1);
    if (report.storedLevelIndex >= 0 && report.storedLevelIndex < report.levelScenes)
        report.storedIndexScene =
            engine::assets::SceneNameOf(levelScenes[static_cast<std::size_t>(report.storedLevelIndex)]);
    return report;
}

}  // namespace barrage::soak
