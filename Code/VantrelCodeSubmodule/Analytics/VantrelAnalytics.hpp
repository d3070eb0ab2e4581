#pragma once

#include <string_view>

namespace Code::VantrelCodeSubmodule::Analytics {

/// The one place that reports level progress to the publisher's analytics SDK. Each report goes to
/// the SDK first and is then written to the log as one line, "Vantrel Analytics_" + event + number.
struct VantrelAnalytics final {
    static constexpr int SomeMeaninglessNumber = -1;
    static constexpr std::string_view Sender = "Vantrel Analytics_";
    static constexpr std::string_view LevelStarted = "LevelStarted_";
    static constexpr std::string_view LevelComplete = "LevelComplete_";
    static constexpr std::string_view LevelFailed = "LevelRestart_";

    static void LogLevelStart(int index);
    static void LogLevelComplete(int index);
    static void LogLevelRestart(int index);
    /// Logs the start-up of analytics with the consent status (the game passes -1).
    static void Initialize(int ATTStatus);
};

}  // namespace Code::VantrelCodeSubmodule::Analytics
