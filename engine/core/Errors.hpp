// Engine errors: the exception types that the platform raises to game code.
// The game loop catches any of them escaping a hook and logs it; bad data files are refused with
// DataError before anything runs.
#pragma once

#include <stdexcept>
#include <string>

namespace engine {

/// Base of every error the engine raises on purpose.
class EngineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// An empty handle, or a handle whose object was destroyed, was used.
class MissingReferenceError : public EngineError {
public:
    using EngineError::EngineError;
};

/// A map look-up found no entry for the key.
class KeyNotFoundError : public EngineError {
public:
    using EngineError::EngineError;
};

/// A map insertion found the key already present.
class DuplicateKeyError : public EngineError {
public:
    using EngineError::EngineError;
};

/// An argument lies outside the values the operation accepts.
class ArgumentOutOfRangeError : public EngineError {
public:
    using EngineError::EngineError;
};

/// An index lies outside a sequence.
class IndexOutOfRangeError : public EngineError {
public:
    using EngineError::EngineError;
};

/// An argument is invalid (empty, null, of the wrong kind).
class ArgumentError : public EngineError {
public:
    using EngineError::EngineError;
};

/// An awaited operation was cancelled through its token.
class OperationCancelledError : public EngineError {
public:
    OperationCancelledError() : EngineError("The operation was cancelled.") {}
    using EngineError::EngineError;
};

/// A data file (scene, template, settings, input script) was refused. The message names the file,
/// the place inside it and the reason.
class DataError : public EngineError {
public:
    /// A NUL in the message (a key read from a file can hold one) is written as \u0000, so the message
    /// is not cut short wherever it is read as C text.
    explicit DataError(const std::string& message) : EngineError(EscapeNul(message)) {}

private:
    static std::string EscapeNul(std::string message) {
        for (auto at = message.find('\0'); at != std::string::npos; at = message.find('\0', at + 6))
            message.replace(at, 1, "\\u0000");
        return message;
    }
};

}  // namespace engine
