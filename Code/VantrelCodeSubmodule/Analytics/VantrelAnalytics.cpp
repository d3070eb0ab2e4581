/*
 * Turns level events into an SDK call and a matching log line, both carrying the level number.
 */
#include "Code/VantrelCodeSubmodule/Analytics/VantrelAnalytics.hpp"

#include <string>

#include "engine/analytics/AnalyticsSdk.hpp"
#include "engine/core/Log.hpp"

namespace Code::VantrelCodeSubmodule::Analytics {
namespace {

using engine::analytics::AnalyticsSdk;

// Line(LevelStarted, 3) gives "Vantrel Analytics_LevelStarted_3".
std::string Line(std::string_view eventWord, int index) {
    return std::string(VantrelAnalytics::Sender) + std::string(eventWord) + std::to_string(index);
}

}  // namespace

void VantrelAnalytics::LogLevelStart(int index) {
    const std::string line = Line(LevelStarted, index);
    AnalyticsSdk::GameStarted(std::to_string(index));
    engine::Log::Info(line);
}

void VantrelAnalytics::LogLevelComplete(int index) {
    const std::string line = Line(LevelComplete, index);
    // The score argument is a fixed -1, so it says nothing about how the level went.
    AnalyticsSdk::GameFinished(true, static_cast<float>(SomeMeaninglessNumber), std::to_string(index));
    engine::Log::Info(line);
}

void VantrelAnalytics::LogLevelRestart(int index) {
    // The LevelFailed constant holds "LevelRestart_", so the log speaks of a restart while the SDK
    // is told of a finish without success.
    const std::string line = Line(LevelFailed, index);
    AnalyticsSdk::GameFinished(false, static_cast<float>(SomeMeaninglessNumber), std::to_string(index));
    engine::Log::Info(line);
}

void VantrelAnalytics::Initialize(int ATTStatus) {
    // Only logs; no SDK call is made here.
    engine::Log::Info(std::string(Sender) + " Initialized with ATT status " + std::to_string(ATTStatus) + ".");
}

}  // namespace Code::VantrelCodeSubmodule::Analytics
