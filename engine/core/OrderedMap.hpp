// A map that iterates in insertion order, for the places where the game walks a map "in map order".
// Look-ups go through a hash index; Add refuses a present key, At refuses a missing one, as the
// platform's dictionary does.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Errors.hpp"

namespace engine {

template <class Key, class Value, class Hash = std::hash<Key>>
class OrderedMap {
public:
    using Entry = std::pair<Key, Value>;

    /// Adds an entry; throws DuplicateKeyError when the key is present.
    Value& Add(const Key& key, Value value) {
        if (_index.count(key)) throw DuplicateKeyError("An item with the same key has already been added.");
        _index.emplace(key, _entries.size());
        _entries.emplace_back(key, std::move(value));
        return _entries.back().second;
    }

    /// The value of a key; throws KeyNotFoundError when it is missing.
    Value& At(const Key& key) {
        auto it = _index.find(key);
        if (it == _index.end()) throw KeyNotFoundError("The given key was not present in the map.");
        return _entries[it->second].second;
    }
    const Value& At(const Key& key) const { return const_cast<OrderedMap*>(this)->At(key); }

    Value* Find(const Key& key) {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : &_entries[it->second].second;
    }
    const Value* Find(const Key& key) const { return const_cast<OrderedMap*>(this)->Find(key); }

    bool Contains(const Key& key) const { return _index.count(key) != 0; }

    /// Removes an entry if present; keeps the order of the others. Returns whether it was present.
    bool Remove(const Key& key) {
        auto it = _index.find(key);
        if (it == _index.end()) return false;
        const std::size_t position = it->second;
        _index.erase(it);
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(position));
        for (auto& [k, i] : _index)
            if (i > position) --i;
        return true;
    }

    void Clear() {
        _entries.clear();
        _index.clear();
    }

    std::size_t Size() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }

    auto begin() { return _entries.begin(); }
    auto end() { return _entries.end(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

private:
    std::vector<Entry> _entries;
    std::unordered_map<Key, std::size_t, Hash> _index;
};

}  // namespace engine
