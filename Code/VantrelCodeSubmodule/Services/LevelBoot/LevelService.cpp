#include "Code/VantrelCodeSubmodule/Services/LevelBoot/LevelService.hpp"

#include <limits>
#include <string>

#include "Code/VantrelCodeSubmodule/Analytics/VantrelAnalytics.hpp"
#include "engine/async/Waits.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/runtime/Engine.hpp"
#include "engine/storage/KeyValueStore.hpp"

namespace Code::VantrelCodeSubmodule::Services::LevelBoot {
namespace {

using Analytics::VantrelAnalytics;

constexpr int LoadPriority = 100;

engine::assets::AssetDatabase& Assets() {
    return engine::Engine::Current().Assets();
}
engine::storage::KeyValueStore& Store() {
    return engine::Engine::Current().Store();
}

}  // namespace

void LevelService::Awake() {
    Startup().Forget();
}

engine::async::Task<void> LevelService::Startup() {
    GetObject().Manager().MarkPersistent(GetObject());
    // The service may be destroyed while the settings load: the handle can tell, `this` cannot.
    const engine::Ref<LevelService> self(this);
    auto buildSettings = co_await Assets().LoadAssetAsync<GameSettings::BuildSettings>("BuildSettings");
    if (!self) co_return;
    _buildSettings = std::move(buildSettings);

    auto& store = Store();
    if (store.HasKey(CurrentLevelIndex)) _currentLevelIndex = store.GetInt(CurrentLevelIndex);
    if (store.HasKey(PreviousLevelIndex)) _previousLevelIndex = store.GetInt(PreviousLevelIndex);
    if (store.HasKey(TotalLevelsPlayed)) _totalLevelsPlayed = store.GetInt(TotalLevelsPlayed);
    KeepStoredIndexInRange();
    _progressRead = true;

    if (GetObject().Manager().ActiveScene().BuildIndex() != 0) co_return;
    co_await InitialiseVantrelAnalytics();
    ReloadCurrentScene();
}

engine::async::Task<void> LevelService::InitialiseVantrelAnalytics() {
    VantrelAnalytics::Initialize(-1);
    co_await engine::async::Delay(AnalyticsWaitDelay, false, GetObject().DestroyToken());
}

void LevelService::KeepStoredIndexInRange() {
    const int count = static_cast<int>(_buildSettings->Scenes().size());
    if (_currentLevelIndex >= 0 && _currentLevelIndex < count) return;
    // Broken settings are no reason to move the player: with no level at all, keep what is stored.
    if (count == 0) {
        engine::Log::Error("The build settings list no level scenes; no level can be loaded.");
        return;
    }
    // A game update may have removed levels: continue at the loop start rather than stay at boot.
    const int loopStart = _buildSettings->LevelLoopFirstIndex();
    const int fallback = loopStart >= 0 && loopStart < count ? loopStart : 0;
    engine::Log::Error("Stored level index " + std::to_string(_currentLevelIndex) + " is outside the " +
                       std::to_string(count) + " level scenes; continuing at index " + std::to_string(fallback) + ".");
    _currentLevelIndex = fallback;
}

int LevelService::NextIndex() const {
    const int next = _currentLevelIndex + 1;
    return next >= static_cast<int>(_buildSettings->Scenes().size()) ? _buildSettings->LevelLoopFirstIndex() : next;
}

bool LevelService::CanStartLoad(const char* operation) const {
    if (!_buildSettings) {
        engine::Log::Error(std::string(operation) + " ignored: the build settings have not loaded yet.");
        return false;
    }
    if (_loading) {
        engine::Log::Info(std::string(operation) + " ignored: a level load is already under way.");
        return false;
    }
    return true;
}

void LevelService::StartLoad(int index) {
    const auto& scenes = _buildSettings->Scenes();
    if (index < 0 || index >= static_cast<int>(scenes.size()))
        throw engine::IndexOutOfRangeError("Level index " + std::to_string(index) + " is outside the " +
                                           std::to_string(scenes.size()) + " level scenes.");
    _loadHandle = Assets().LoadSceneAsync(scenes[static_cast<std::size_t>(index)], LoadPriority, true);
    _loading = true;
    _loadHandle->Completed([this](const engine::assets::SceneLoadHandle&) { _loading = false; });
}

void LevelService::ReloadCurrentScene() {
    if (!CanStartLoad("ReloadCurrentScene")) return;
    try {
        StartLoad(_currentLevelIndex);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("ReloadCurrentScene failed: ") + e.what());
        return;
    }
    _loadHandle->Completed([this](const engine::assets::SceneLoadHandle& load) {
        if (load.Error()) return;
        if (_currentLevelIndex == _previousLevelIndex)
            VantrelAnalytics::LogLevelRestart(_totalLevelsPlayed);
        else
            VantrelAnalytics::LogLevelStart(_totalLevelsPlayed);
    });
    _loadHandle->Completed([this](const engine::assets::SceneLoadHandle& load) {
        if (!load.Error()) _previousLevelIndex = _currentLevelIndex;
    });
}

void LevelService::LoadNextScene() {
    if (!CanStartLoad("LoadNextScene")) return;
    StartLoad(NextIndex());
    // A refused scene file leaves the player on the level they were on, with nothing stored or reported.
    _loadHandle->Completed([this](const engine::assets::SceneLoadHandle& load) {
        if (!load.Error()) UpdateLevelData();
    });
    _loadHandle->Completed([this](const engine::assets::SceneLoadHandle& load) {
        if (!load.Error()) VantrelAnalytics::LogLevelStart(_totalLevelsPlayed);
    });
}

void LevelService::UpdateLevelData() {
    const int next = NextIndex();
    _currentLevelIndex = next;
    _previousLevelIndex = next;
    // A stored count can sit at the top of the range; it stays there rather than wrapping negative.
    if (_totalLevelsPlayed < std::numeric_limits<int>::max()) ++_totalLevelsPlayed;
    SaveProgress();
}

void LevelService::SaveProgress() {
    auto& store = Store();
    store.SetInt(CurrentLevelIndex, _currentLevelIndex);
    store.SetInt(PreviousLevelIndex, _previousLevelIndex);
    store.SetInt(TotalLevelsPlayed, _totalLevelsPlayed);
    store.Save();
}

void LevelService::OnDestroy() {
    // Saving values that were never read from the store would write the defaults over the player's
    // progress (a service destroyed while its start-up still waits for the settings).
    if (_progressRead) SaveProgress();
    if (_loadHandle && _loadHandle->IsValid()) {
        Assets().UnloadScene(*_loadHandle);
        Assets().Release(*_loadHandle);
    }
}

}  // namespace Code::VantrelCodeSubmodule::Services::LevelBoot
