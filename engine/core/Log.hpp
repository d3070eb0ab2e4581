// The engine log: information and error lines, written through spdlog to standard error and handed to
// every listener (the trace writer, tests). Process-wide, main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Listener = std::function<void(const LogLine&)>;

    static void Info(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    /// Registers a listener; returns an id for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    /// Turns the console output on or off (tests and the headless trace keep it quiet).
    static void SetConsoleEnabled(bool enabled);
};

/// Collects every line written while it lives. Tests and the trace use it.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return _lines; }
    /// Returns the lines collected since the last call and forgets them.
    std::vector<LogLine> Take();
    bool Contains(std::string_view text) const;
    int CountErrors() const;
    void Clear() { _lines.clear(); }

private:
    int _id;
    std::vector<LogLine> _lines;
};

const char* ToString(LogLevel level);

}  // namespace engine
