// Dense storage of objects addressed by handle. Handles are never reused, so a stale handle is
// detected rather than silently reaching a newer object. Iteration visits objects in insertion order
// until one is removed (removal moves the last object into the gap).
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Errors.hpp"
#include "engine/render/Handles.hpp"

namespace engine::render {

template <typename HandleType, typename T>
class HandlePool {
public:
    /// `kind` names the objects in error messages ("mesh", "instance").
    explicit HandlePool(std::string kind) : _kind(std::move(kind)) {}

    HandleType Add(T object) {
        HandleType handle{++_lastValue};
        _indexOf.emplace(handle.value, _objects.size());
        _objects.push_back(std::move(object));
        _handles.push_back(handle);
        return handle;
    }

    /// Throws MissingReferenceError for an empty or destroyed handle.
    T& Get(HandleType handle) { return _objects[IndexOf(handle)]; }
    const T& Get(HandleType handle) const { return _objects[IndexOf(handle)]; }

    bool Contains(HandleType handle) const { return _indexOf.contains(handle.value); }

    /// Throws MissingReferenceError for an empty or destroyed handle.
    void Remove(HandleType handle) {
        const std::size_t index = IndexOf(handle);
        const std::size_t last = _objects.size() - 1;
        if (index != last) {
            _objects[index] = std::move(_objects[last]);
            _handles[index] = _handles[last];
            _indexOf[_handles[index].value] = index;
        }
        _objects.pop_back();
        _handles.pop_back();
        _indexOf.erase(handle.value);
    }

    std::size_t Size() const { return _objects.size(); }
    std::vector<T>& Objects() { return _objects; }
    const std::vector<T>& Objects() const { return _objects; }
    /// Handles in the same order as Objects().
    const std::vector<HandleType>& Handles() const { return _handles; }

private:
    std::size_t IndexOf(HandleType handle) const {
        const auto it = _indexOf.find(handle.value);
        if (it == _indexOf.end()) {
            throw MissingReferenceError(handle.IsValid() ? "The " + _kind + " " + std::to_string(handle.value) +
                                                               " was destroyed or never existed."
                                                         : "An empty " + _kind + " handle was used.");
        }
        return it->second;
    }

    std::string _kind;
    std::uint32_t _lastValue = 0;
    std::vector<T> _objects;
    std::vector<HandleType> _handles;
    std::unordered_map<std::uint32_t, std::size_t> _indexOf;
};

}  // namespace engine::render
