// Test support for end-to-end runs of the real barrage binary: run it with arguments, read its output
// and its trace.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace barrage::testing {

struct RunResult {
    int exitCode = -1;
    std::string output;  // standard output
    std::string errors;  // standard error
};

/// Runs the barrage binary with `arguments`, waits for it, and collects its output.
RunResult RunBarrage(const std::vector<std::string>& arguments);

/// Runs the program at `path` (one of the project's tools) the same way.
RunResult RunProgram(const std::string& path, const std::vector<std::string>& arguments);

/// The trace lines of a run, one JSON object per frame.
std::vector<nlohmann::json> ReadTrace(const std::filesystem::path& file);

/// The bytes of `file` as they are on disk; a file that cannot be read is a test failure (and "").
std::string ReadBytes(const std::filesystem::path& file);

/// Writes `text` to `file` (an input script, a broken scene...).
void WriteFile(const std::filesystem::path& file, const std::string& text);

/// Every log text of the trace, in order.
std::vector<std::string> LogTexts(const std::vector<nlohmann::json>& trace);

}  // namespace barrage::testing
