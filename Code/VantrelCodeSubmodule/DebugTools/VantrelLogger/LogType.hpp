// Severity of a toolkit log message.
#pragma once

#include <cstdint>

namespace Code::VantrelCodeSubmodule::DebugTools::VantrelLogger {

enum class LogType : std::int32_t {
    Message = 0,
    Warning = 1,
    Error = 2,
};

}  // namespace Code::VantrelCodeSubmodule::DebugTools::VantrelLogger
