#include "engine/storage/KeyValueStore.hpp"

#include <string>
#include <utility>

#include "engine/core/Errors.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/FileSync.hpp"
#include "engine/storage/SafeFile.hpp"

namespace engine::storage {

KeyValueStore::KeyValueStore(std::filesystem::path file) : _file(std::move(file)) {
    Load();
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

std::int32_t KeyValueStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const auto entry = _values.find(key);
    return entry == _values.end() ? defaultValue : entry->second;
}

void KeyValueStore::SetInt(std::string_view key, std::int32_t value) {
    std::string text(key);
    try {
        // Refused here rather than at Save, where the whole store would fail to be written.
        (void)nlohmann::json(text).dump();
    } catch (const nlohmann::json::type_error&) {
        throw ArgumentError("KeyValueStore: the key is not valid UTF-8");
    }
    _values.insert_or_assign(std::move(text), value);
}

bool KeyValueStore::Save() {
    if (auto error = WriteFileAtomically(_file, EncodeKeyValues(_values))) {
        Log::Error("KeyValueStore: cannot save " + _file.string() + ": " + *error);
        return false;
    }
    platform::CommitFileWrites();
    return true;
}

void KeyValueStore::Load() {
    // A leftover temporary is a save interrupted before its rename: the file itself is still whole,
    // so the temporary is never read (the next save removes it).
    auto read = ReadWholeFile(_file, MaxFileBytes);
    if (read.status == FileRead::Status::Missing) return;
    if (read.status == FileRead::Status::Failed) return Discard(read.error);
    auto decoded = DecodeKeyValues(read.contents);
    if (!decoded.values) return Discard(decoded.error);
    _values = std::move(*decoded.values);
}

// The file is kept under another name for inspection; the game starts from its defaults.
void KeyValueStore::Discard(const std::string& reason) {
    const auto aside = SetAside(_file);
    platform::CommitFileWrites();
    if (aside.error.empty())
        Log::Error("KeyValueStore: " + _file.string() + " is unusable (" + reason + "); moved to " +
                   aside.newPath.string() + ", starting with defaults");
    else
        Log::Error("KeyValueStore: " + _file.string() + " is unusable (" + reason + ") and could not be set aside (" +
                   aside.error + "); starting with defaults");
}

}  // namespace engine::storage
