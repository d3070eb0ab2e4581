/*
 * Prints a failed check as one line on standard error and ends the process.
 */
#include "engine/ecs/Assert.hpp"

#include <cstdio>
#include <cstdlib>

namespace engine::ecs::detail {

void AssertFailed(const char* condition, std::string_view message, const char* file, int line) {
    // The view need not be null-terminated, so its length bounds the print.
    std::fprintf(stderr, "%s:%d: ECS check failed (%s): %.*s\n", file, line, condition,
                 static_cast<int>(message.size()), message.data());
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine::ecs::detail
