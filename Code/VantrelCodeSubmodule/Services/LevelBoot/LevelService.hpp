#pragma once

#include <memory>
#include <optional>

#include "Code/VantrelCodeSubmodule/GameSettings/BuildSettings.hpp"
#include "Code/VantrelCodeSubmodule/Services/LevelBoot/ILevelService.hpp"
#include "engine/assets/AssetDatabase.hpp"
#include "engine/async/Task.hpp"
#include "engine/core/Component.hpp"

namespace Code::VantrelCodeSubmodule::Services::LevelBoot {

/// The one scene-independent object that knows the player's level: it survives every scene load,
/// loads the current or the next level, counts the levels played, keeps the progress in the
/// key-value store and reports level starts and restarts.
class LevelService final : public engine::Component, public ILevelService {
public:
    static constexpr const char* CurrentLevelIndex = "LevelIndexToLoad";
    static constexpr const char* PreviousLevelIndex = "LastStartedLevel";
    static constexpr const char* TotalLevelsPlayed = "TotalLevelsPlayed";
    static constexpr int AnalyticsWaitDelay = 2000;

    int GetLevelsPlayed() override { return _totalLevelsPlayed; }
    /// Starts loading the current level again; errors go to the log.
    void ReloadCurrentScene() override;
    /// Starts loading the next level (looping after the last); errors reach the caller.
    void LoadNextScene() override;

    void Awake() override;
    void OnDestroy() override;

    // Read-outs for the debug trace and tests.
    int CurrentIndex() const { return _currentLevelIndex; }
    int PreviousIndex() const { return _previousLevelIndex; }
    bool IsLoading() const { return _loading; }

private:
    engine::async::Task<void> Startup();
    engine::async::Task<void> InitialiseVantrelAnalytics();
    int NextIndex() const;
    /// Refuses a load while another one is under way or before the settings asset has loaded.
    bool CanStartLoad(const char* operation) const;
    void StartLoad(int index);
    void UpdateLevelData();
    void SaveProgress();
    void KeepStoredIndexInRange();

    std::shared_ptr<GameSettings::BuildSettings> _buildSettings;
    int _currentLevelIndex = 0;
    int _previousLevelIndex = -1;
    int _totalLevelsPlayed = 1;
    std::optional<engine::assets::SceneLoadHandle> _loadHandle;
    bool _loading = false;
    bool _progressRead = false;
};

}  // namespace Code::VantrelCodeSubmodule::Services::LevelBoot
