#pragma once

#include <optional>

#include "engine/async/Task.hpp"

namespace Code::VantrelCodeSubmodule::TaskWrapper {

/// Frame and time waits that take their token from the lifetime service and simply end, without an
/// error, when that token is cancelled. A wait with a signature shares the signature's token; one
/// without is tied to the lifetime service's own object.
struct Async final {
    static engine::async::Task<void> DelayFrame(int framesToWait = 1, std::optional<int> signature = std::nullopt);
    static engine::async::Task<void> NextFrame(std::optional<int> signature = std::nullopt);
    /// Milliseconds of real time when `ignoreTimeScale` is true, of game time when false.
    static engine::async::Task<void> Delay(int milliseconds, std::optional<int> signature = std::nullopt,
                                           bool ignoreTimeScale = true);
};

}  // namespace Code::VantrelCodeSubmodule::TaskWrapper
