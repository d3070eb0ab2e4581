/*
 * Each line passes through Write, which prints it if the console is on and then hands it to the
 * listeners in the order they were added. Listeners, console switch and logger share one
 * process-wide state, built on first use. LogCapture is itself a listener, so it collects lines
 * even with the console off.
 */
#include "engine/core/Log.hpp"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <utility>

namespace engine {
namespace {

struct LogState {
    std::vector<std::pair<int, Log::Listener>> listeners;
    int nextId = 1;
    bool console = true;
    std::shared_ptr<spdlog::logger> logger;

    LogState() {
        logger = spdlog::stderr_color_st("barrage");
        logger->set_pattern("[%l] %v");
    }
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    auto& state = State();
    if (state.console) {
        // The text is passed as an argument, so braces inside it are printed rather than read as a
        // format.
        if (level == LogLevel::Error)
            state.logger->error("{}", text);
        else
            state.logger->info("{}", text);
    }
    const LogLine line{level, std::string(text)};
    // Listeners may remove themselves while being called, so walk a copy.
    auto listeners = state.listeners;
    // A listener removed during this walk still gets this line; one added during it does not.
    for (auto& [id, listener] : listeners) listener(line);
}

int Log::AddListener(Listener listener) {
    auto& state = State();
    // Ids count up from 1 and are not handed out again after a removal.
    const int id = state.nextId++;
    state.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    auto& listeners = State().listeners;
    std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetConsoleEnabled(bool enabled) {
    State().console = enabled;
}

LogCapture::LogCapture() : _id(Log::AddListener([this](const LogLine& line) { _lines.push_back(line); })) {}

// The listener holds `this`, so it must be gone before the collected lines are.
LogCapture::~LogCapture() {
    Log::RemoveListener(_id);
}

std::vector<LogLine> LogCapture::Take() {
    return std::exchange(_lines, {});
}

bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(_lines.begin(), _lines.end(),
                       [&](const LogLine& line) { return line.text.find(text) != std::string::npos; });
}

int LogCapture::CountErrors() const {
    return static_cast<int>(
        std::count_if(_lines.begin(), _lines.end(), [](const LogLine& l) { return l.level == LogLevel::Error; }));
}

const char* ToString(LogLevel level) {
    return level == LogLevel::Error ? "error" : "info";
}

}  // namespace engine
