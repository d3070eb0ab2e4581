/*
 * Keeps analytics calls in one process-wide record and, once an output folder is set, also appends
 * each as a JSON line to a file there. GameStarted and GameFinished fill in a call and pass it to
 * Record. Readers either look at the whole list through Calls or collect only the new ones with
 * TakeNew.
 */
#include "engine/analytics/AnalyticsSdk.hpp"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"

namespace engine::analytics {
namespace {

struct SdkState {
    std::filesystem::path file;
    std::vector<AnalyticsCall> calls;
    // Index of the first call TakeNew has not handed out yet; it never exceeds calls.size().
    std::size_t taken = 0;
    bool reportedWriteFailure = false;
};

SdkState& State() {
    static SdkState state;
    return state;
}

void Record(AnalyticsCall call) {
    auto& state = State();
    // An empty path means memory only.
    if (!state.file.empty()) {
        std::ofstream out(state.file, std::ios::app);
        out << ToJsonLine(call) << '\n';
        if (!out && !state.reportedWriteFailure) {
            // Once is enough: the calls stay in memory and the game goes on.
            state.reportedWriteFailure = true;
            Log::Error("Analytics: cannot append to " + state.file.string() + "; calls are kept in memory only.");
        }
    }
    // Runs whether or not the write succeeded, so memory holds the full list.
    state.calls.push_back(std::move(call));
}

}  // namespace

void AnalyticsSdk::GameStarted(const std::string& levelNumber) {
    AnalyticsCall call;
    call.kind = AnalyticsCall::Kind::GameStarted;
    call.levelNumber = levelNumber;
    Record(std::move(call));
}

void AnalyticsSdk::GameFinished(bool completed, float score, const std::string& levelNumber,
                                const std::map<std::string, std::string>& properties) {
    AnalyticsCall call;
    call.kind = AnalyticsCall::Kind::GameFinished;
    call.completed = completed;
    call.score = score;
    call.levelNumber = levelNumber;
    call.properties = properties;
    Record(std::move(call));
}

// Calls recorded earlier are not written to the new file. An empty folder turns file output off.
void AnalyticsSdk::SetOutputFolder(const std::filesystem::path& folder) {
    auto& state = State();
    state.file = folder.empty() ? std::filesystem::path() : folder / "analytics.jsonl";
    state.reportedWriteFailure = false;
    if (!folder.empty()) {
        std::error_code error;
        // A failure here is not raised; it shows up when Record cannot open the file.
        std::filesystem::create_directories(folder, error);
    }
}

// The reference sees later calls, but pointers to its elements may dangle after the next one.
const std::vector<AnalyticsCall>& AnalyticsSdk::Calls() {
    return State().calls;
}

// With five calls recorded and three taken, returns the last two; asking again gives an empty
// list. Calls still holds all five.
std::vector<AnalyticsCall> AnalyticsSdk::TakeNew() {
    auto& state = State();
    std::vector<AnalyticsCall> fresh(state.calls.begin() + static_cast<std::ptrdiff_t>(state.taken), state.calls.end());
    state.taken = state.calls.size();
    return fresh;
}

// Also forgets the output file, so SetOutputFolder must be called again.
void AnalyticsSdk::Reset() {
    State() = SdkState{};
}

std::string ToJsonLine(const AnalyticsCall& call) {
    // The ordered type writes keys in the order they are set here, not alphabetically.
    nlohmann::ordered_json line;
    if (call.kind == AnalyticsCall::Kind::GameStarted) {
        line["call"] = "GameStarted";
        line["level"] = call.levelNumber;
    } else {
        line["call"] = "GameFinished";
        line["completed"] = call.completed;
        line["score"] = call.score;
        line["level"] = call.levelNumber;
        line["properties"] = call.properties;
    }
    return line.dump();
}

}  // namespace engine::analytics
