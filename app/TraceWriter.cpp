#include "app/TraceWriter.hpp"

#include <stdexcept>

#include "app/GameTrace.hpp"
#include "engine/core/Time.hpp"

namespace barrage::app {

TraceWriter::TraceWriter(const std::filesystem::path& file) : _out(file, std::ios::trunc) {
    if (!_out) throw std::runtime_error("cannot write the trace file " + file.string());
}

void TraceWriter::WriteFrame(engine::Engine& engine) {
    _out << DescribeFrame(engine, _log.Take()).dump() << '\n';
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
