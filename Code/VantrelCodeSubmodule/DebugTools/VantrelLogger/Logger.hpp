// The toolkit's logging facade. Its output is switched off in this build: every call is accepted and
// does nothing, and the decorators return the empty string, so code written against it compiles and
// runs silently. Route InternalLog to the engine log to switch it on.
#pragma once

#include <glm/vec4.hpp>
#include <string>

#include "Code/VantrelCodeSubmodule/DebugTools/VantrelLogger/LogType.hpp"

namespace Code::VantrelCodeSubmodule::DebugTools::VantrelLogger {

struct Logger {
    static void Mark() {}
    static void Separator() {}

    /// `context` names the scene object a message is about; it may be null.
    template <class Message>
    static void Log(const Message& message, const void* context = nullptr) {
        InternalLog(message, LogType::Message, context);
    }
    template <class Message>
    static void LogWarning(const Message& message, const void* context = nullptr) {
        InternalLog(message, LogType::Warning, context);
    }
    template <class Message>
    static void LogError(const Message& message, const void* context = nullptr) {
        InternalLog(message, LogType::Error, context);
    }

    /// `colour` is RGBA in [0, 1]. Returns the empty string in this build.
    template <class Message>
    static std::string Colored(const Message&, glm::vec4 /*colour*/) {
        return {};
    }
    /// Returns the empty string in this build.
    template <class Message>
    static std::string Bold(const Message&) {
        return {};
    }
    /// Returns the empty string in this build.
    template <class Message>
    static std::string Cursive(const Message&) {
        return {};
    }
    /// Returns the empty string in this build.
    template <class Message>
    static std::string AddTime(const Message&) {
        return {};
    }
    /// Returns the empty string in this build.
    template <class Message>
    static std::string AddFrameCount(const Message&) {
        return {};
    }

private:
    template <class Message>
    static void InternalLog(const Message&, LogType, const void*) {}
};

}  // namespace Code::VantrelCodeSubmodule::DebugTools::VantrelLogger
