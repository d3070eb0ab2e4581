// File operations that never tear or lose a file: whole-file reads, atomic replacement (write a
// sibling, sync it, rename it over the old file, sync the folder) and setting a bad file aside under a
// fresh name. POSIX; every failure is returned as a reason that names the path, never thrown.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::storage {

struct FileRead {
    enum class Status { Read, Missing, Failed };
    Status status;
    std::string contents;
    /// Why the read failed; set only for Failed.
    std::string error;
};

FileRead ReadWholeFile(const std::filesystem::path& file);

/// Replaces `file` with `contents` through `<file>.tmp` in the same folder, creating the folder when
/// missing. After a crash the file holds either the old or the new contents. Returns the reason of a
/// failure, nothing on success; on failure the old file is untouched.
std::optional<std::string> WriteFileAtomically(const std::filesystem::path& file, std::string_view contents);

struct SetAsideResult {
    /// Where the file went; empty on failure.
    std::filesystem::path newPath;
    std::string error;
};

/// Renames `file` to `<name>.corrupt-<n>` with the smallest n >= 1 not yet taken, so earlier
/// set-aside files are never overwritten.
SetAsideResult SetAside(const std::filesystem::path& file);

}  // namespace engine::storage
