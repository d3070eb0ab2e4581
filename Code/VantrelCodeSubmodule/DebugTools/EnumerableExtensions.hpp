// Pass-through printing of sequences. Printing is switched off in this build: the sequence comes back
// untouched and is never walked, so lazy sequences stay lazy.
#pragma once

#include <ranges>
#include <utility>

namespace Code::VantrelCodeSubmodule::DebugTools {

struct EnumerableExtensions {
    /// An lvalue comes back as the same object; a temporary is moved into the result.
    template <std::ranges::range Sequence>
    static Sequence Print(Sequence&& source) {
        return std::forward<Sequence>(source);
    }
};

}  // namespace Code::VantrelCodeSubmodule::DebugTools
