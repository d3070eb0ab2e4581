#include "app/TraceWriter.hpp"

#include <stdexcept>

#include "app/GameTrace.hpp"
#include "engine/core/Time.hpp"

namespace barrage::app {

TraceWriter::TraceWriter(const std::filesystem::path& file) : _file(file), _out(file, std::ios::trunc) {
    if (!_out) throw std::runtime_error("cannot write the trace file " + file.string());
}

void TraceWriter::WriteFrame(engine::Engine& engine) {
    // Bytes that are not UTF-8 (a scene named so, a log text) are replaced, never a reason to stop.
    _out << DescribeFrame(engine, _log.Take()).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
         << '\n';
    // Flushed every frame, so that a failed write (a full disk) ends the run on the frame it happens.
    _out.flush();
    if (!_out) throw std::runtime_error("cannot write the trace file " + _file.string() + ": the write failed");
}

nlohmann::ordered_json DescribeFrame(engine::Engine& engine, std::vector<engine::LogLine> logLines) {
    nlohmann::ordered_json frame;
    frame["frame"] = engine::Time::FrameCount();
    frame["time"] = engine::Time::GameTime();
    frame["scene"] = engine.Scenes().ActiveScene().Name();
    auto log = nlohmann::ordered_json::array();
    for (const auto& line : logLines) log.push_back({{"level", engine::ToString(line.level)}, {"text", line.text}});
    frame["log"] = std::move(log);
    AddGameState(engine, frame);
    return frame;
}

}  // namespace barrage::app
