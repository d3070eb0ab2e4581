/*
 * Turns an asset key into the text of a JSON file under one root folder, refusing bad keys with a
 * DataError. A key passes through Locate, which checks its spelling without touching the disk,
 * then Resolve, which follows links and checks where the file really lies, then ReadText, which
 * loads it. The root is made canonical once, at construction, so that it can be compared with
 * resolved paths.
 */
#include "engine/assets/AssetPaths.hpp"

#include <algorithm>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/core/Errors.hpp"
#include "engine/storage/SafeFile.hpp"

namespace engine::assets {
namespace {

// The key as a message can show it: a NUL would end the message text early.
std::string Printable(std::string_view key) {
    std::string shown;
    for (char c : key) shown += c == '\0' ? std::string("\\0") : std::string(1, c);
    return shown;
}

[[noreturn]] void RefuseKey(std::string_view key, const std::string& why) {
    throw DataError("asset key '" + Printable(key) + "' is refused: " + why);
}

// Compares whole path parts, not characters: with root /g/assets, /g/assets2/a.json differs at the
// second part and is outside. Inside means that every part of the root was matched.
bool IsInside(const std::filesystem::path& file, const std::filesystem::path& root) {
    auto [rootEnd, fileEnd] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    return rootEnd == root.end();
}

std::filesystem::path CanonicalFolder(const std::filesystem::path& folder) {
    std::filesystem::path canonical = std::filesystem::weakly_canonical(folder);
    // "assets/" would keep an empty last part, which no file path inside shares.
    if (!canonical.has_filename()) canonical = canonical.parent_path();
    return canonical;
}

}  // namespace

AssetPaths::AssetPaths(std::filesystem::path root) : _root(CanonicalFolder(root)) {}

std::filesystem::path AssetPaths::Locate(std::string_view key) const {
    if (key.empty()) RefuseKey(key, "it is empty");
    if (key.find('\0') != std::string_view::npos) RefuseKey(key, "it contains a NUL character");
    if (key.find('\\') != std::string_view::npos) RefuseKey(key, "it contains a backslash (use '/')");
    if (key.front() == '/' || std::filesystem::path(key).has_root_path()) RefuseKey(key, "it is an absolute path");
    // Keys are also cache identities: one spelling per file, so a template cannot reach itself unnoticed.
    std::size_t start = 0;
    // The bound is <= so that a trailing slash is caught: for "a/", start becomes 2, equal to the
    // size, and the last part is empty.
    while (start <= key.size()) {
        const std::size_t end = std::min(key.find('/', start), key.size());
        const std::string_view part = key.substr(start, end - start);
        if (part == "..") RefuseKey(key, "it contains a '..' part");
        if (part == ".") RefuseKey(key, "it contains a '.' part");
        if (part.empty()) RefuseKey(key, "it contains an empty part");
        start = end + 1;
    }
    // Appended as text, so a dot in the key survives: "a.b" gives a.b.json.
    return _root / (std::string(key) + ".json");
}

std::filesystem::path AssetPaths::Resolve(std::string_view key) const {
    const std::filesystem::path file = Locate(key);
    std::error_code error;
    // Accepts a path whose end does not exist, so a missing file gets as far as the "not found"
    // error below.
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(file, error);
    if (error) RefuseKey(key, "its path cannot be resolved (" + error.message() + ")");
    if (!IsInside(resolved, _root))
        RefuseKey(key, "its file " + resolved.string() + " lies outside the assets folder " + _root.string());
    // A folder of that name, or a failed query, also counts as not found.
    if (!std::filesystem::is_regular_file(resolved, error))
        throw DataError("asset '" + std::string(key) + "' not found (looked for " + file.string() + ")");
    return resolved;
}

std::string AssetPaths::ReadText(std::string_view key) const {
    const std::filesystem::path file = Resolve(key);
    storage::FileRead read = storage::ReadWholeFile(file, std::numeric_limits<std::size_t>::max());
    if (read.status != storage::FileRead::Status::Read)
        throw DataError("asset '" + std::string(key) + "' (" + file.string() + ") cannot be read");
    // A member of a local is not moved implicitly on return; without std::move the whole text
    // would be copied.
    return std::move(read.contents);
}

}  // namespace engine::assets
