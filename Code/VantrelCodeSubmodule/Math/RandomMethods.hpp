// Random reordering of sequences, drawing only from the engine's global random source so that a seed
// fixes the result.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/Random.hpp"

namespace Code::VantrelCodeSubmodule::Math {

struct RandomMethods {
    /// Shuffles in place (Fisher-Yates from the end) and returns the same vector. Fewer than two
    /// items draw no random number.
    template <class T>
    static std::vector<T>& KnuthShuffle(std::vector<T>& collection) {
        int n = static_cast<int>(collection.size());
        while (n > 1) {
            const int k = engine::Random::Range(0, n);
            --n;
            // Skipping k == n avoids a self-swap, which is not guaranteed to keep the value.
            if (k != n) {
                using std::swap;
                swap(collection[k], collection[n]);
            }
        }
        return collection;
    }
};

}  // namespace Code::VantrelCodeSubmodule::Math
