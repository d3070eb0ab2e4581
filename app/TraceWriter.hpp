// The debug trace: one JSON object per frame, written after the frame (docs/cli.md lists the fields).
#pragma once

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/runtime/Engine.hpp"

namespace barrage::app {

class TraceWriter {
public:
    /// Opens `file` for writing; throws std::runtime_error when it cannot.
    explicit TraceWriter(const std::filesystem::path& file);

    /// Writes the line of the frame that just ended; throws std::runtime_error when the write fails.
    void WriteFrame(engine::Engine& engine);

private:
    std::filesystem::path _file;
    std::ofstream _out;
    engine::LogCapture _log;
};

/// The trace object of the frame that just ended.
nlohmann::ordered_json DescribeFrame(engine::Engine& engine, std::vector<engine::LogLine> logLines);

}  // namespace barrage::app
