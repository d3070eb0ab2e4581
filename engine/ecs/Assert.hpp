// Programmer-error checks of the ECS library. They stay on in every build type: they sit on cold
// paths only (adding, injecting, creating), and a silent misuse of a pool or a slot would corrupt
// gameplay state far away from the mistake.
#pragma once

#include <string_view>

namespace engine::ecs::detail {

/// Writes the failed check and its message to standard error, then aborts.
[[noreturn]] void AssertFailed(const char* condition, std::string_view message, const char* file, int line);

}  // namespace engine::ecs::detail

/// `message` is any expression convertible to std::string_view; it is evaluated only on failure.
#define ECS_ASSERT(condition, message)                                                      \
    do {                                                                                    \
        if (!(condition)) [[unlikely]]                                                      \
            ::engine::ecs::detail::AssertFailed(#condition, (message), __FILE__, __LINE__); \
    } while (false)
