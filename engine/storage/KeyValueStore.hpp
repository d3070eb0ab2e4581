// Durable 32-bit integers by string key, for player progress. Loading never fails: a missing file is
// an empty store, and a file that cannot be used is renamed aside (kept, never overwritten), logged and
// replaced by an empty store. Saving replaces the file atomically, so it is never torn: a failed save
// returns false, logs why, and leaves the previous file as it was. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/storage/KeyValueFormat.hpp"

namespace engine::storage {

class KeyValueStore {
public:
    /// A store of a few keys takes some hundred bytes; a longer file is refused unread.
    static constexpr std::size_t MaxFileBytes = 1 << 20;

    /// Reads `file` at once.
    explicit KeyValueStore(std::filesystem::path file);

    bool HasKey(std::string_view key) const;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    /// Changes the store in memory only; Save writes it. Throws engine::ArgumentError for a key that
    /// is not valid UTF-8, which the file could not hold.
    void SetInt(std::string_view key, std::int32_t value);
    /// Writes every value to the file; creates its folder when missing.
    bool Save();

    const std::filesystem::path& File() const { return _file; }

private:
    void Load();
    void Discard(const std::string& reason);

    std::filesystem::path _file;
    IntValues _values;
};

}  // namespace engine::storage
