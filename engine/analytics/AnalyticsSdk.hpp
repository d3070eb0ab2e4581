// The publisher's analytics SDK, as the game sees it: "game started" and "game finished" calls.
// This stand-in records every call in memory (for tests and the debug trace) and appends it as one
// JSON line to analytics.jsonl in the data folder. Process-wide, main thread only.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace engine::analytics {

struct AnalyticsCall {
    enum class Kind { GameStarted, GameFinished };
    Kind kind = Kind::GameStarted;
    std::string levelNumber;
    bool completed = false;
    float score = 0.0f;
    std::map<std::string, std::string> properties;

    bool operator==(const AnalyticsCall&) const = default;
};

class AnalyticsSdk {
public:
    /// Game started, with the level number as text.
    static void GameStarted(const std::string& levelNumber);
    /// Game finished: completed or not, a score, the level number as text and extra properties.
    static void GameFinished(bool completed, float score, const std::string& levelNumber,
                             const std::map<std::string, std::string>& properties = {});

    /// Where the JSON lines go; an empty path keeps the calls in memory only.
    static void SetOutputFolder(const std::filesystem::path& folder);
    static const std::vector<AnalyticsCall>& Calls();
    /// The calls recorded since the last Take (the trace reads one frame's calls).
    static std::vector<AnalyticsCall> TakeNew();
    static void Reset();
};

/// The JSON line of a call: {"call":"GameStarted","level":"1"} or
/// {"call":"GameFinished","completed":true,"score":-1.0,"level":"3","properties":{}}.
std::string ToJsonLine(const AnalyticsCall& call);

}  // namespace engine::analytics
