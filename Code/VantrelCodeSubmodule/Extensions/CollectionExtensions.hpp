#pragma once

#include <span>
#include <vector>

#include "engine/core/Random.hpp"

namespace Code::VantrelCodeSubmodule::Extensions {

struct CollectionExtensions final {
    /// A uniformly chosen element; T's default value (an empty handle) for an empty list, with no draw.
    template <class T>
    static T Random(const std::vector<T>& list) {
        return Random(std::span<const T>(list));
    }
    /// The same for an array.
    template <class T>
    static T Random(std::span<const T> array) {
        if (array.empty()) return T{};
        return array[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(array.size())))];
    }
};

}  // namespace Code::VantrelCodeSubmodule::Extensions
