// An endless cursor over a fixed array: each call returns the next element, starting again at the
// first after the last. The array is shared with the caller, not copied.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Errors.hpp"

namespace Code::VantrelCodeSubmodule::DataStructures {

template <class T>
class CircularArray {
public:
    /// Throws engine::ArgumentError for a null or empty array.
    explicit CircularArray(std::shared_ptr<std::vector<T>> array) : _innerArray(std::move(array)) {
        if (!_innerArray || _innerArray->empty())
            throw engine::ArgumentError("Empty or null array for CircularArray is not allowed");
    }

    /// The first call returns element 0. Throws engine::IndexOutOfRangeError if the caller has
    /// emptied the shared array since.
    T GetNext() {
        if (_innerArray->empty())
            throw engine::IndexOutOfRangeError("CircularArray: the shared array has been emptied");
        ++_currentIndex;
        // ">=" rather than "==": the caller may have shrunk the shared array under the cursor.
        if (static_cast<std::size_t>(_currentIndex) >= _innerArray->size()) _currentIndex = 0;
        return (*_innerArray)[static_cast<std::size_t>(_currentIndex)];
    }

private:
    std::shared_ptr<std::vector<T>> _innerArray;
    int _currentIndex = -1;
};

}  // namespace Code::VantrelCodeSubmodule::DataStructures
