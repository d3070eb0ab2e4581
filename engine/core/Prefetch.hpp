// Asking the memory early for what a walk over scattered objects will read next, so that the misses
// of several objects overlap instead of following one another. A hint only: nothing is read.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

inline constexpr std::size_t CacheLineBytes = 64;

/// Asks for every cache line the `bytes` at `at` touch: an object need not start on a line.
inline void PrefetchBytes(const void* at, std::size_t bytes) {
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(at);
    const std::uintptr_t end = start + bytes;
    for (std::uintptr_t line = start & ~(CacheLineBytes - 1); line < end; line += CacheLineBytes)
        __builtin_prefetch(reinterpret_cast<const void*>(line));
}

}  // namespace engine
