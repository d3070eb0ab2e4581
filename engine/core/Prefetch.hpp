// Asking the memory early for what a walk over scattered objects will read next, so that the misses
// of several objects overlap instead of following one another. A hint only: nothing is read.
#pragma once

#include <cstddef>

namespace engine {

inline constexpr std::size_t CacheLineBytes = 64;

/// Asks for every cache line of the `bytes` at `at`.
inline void PrefetchBytes(const void* at, std::size_t bytes) {
    const char* first = static_cast<const char*>(at);
    for (std::size_t offset = 0; offset < bytes; offset += CacheLineBytes) __builtin_prefetch(first + offset);
}

}  // namespace engine
