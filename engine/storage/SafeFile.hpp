// File operations that never tear or lose a file: bounded reads of regular files, atomic replacement
// (write a fresh sibling, sync it, rename it over the old file, sync the folder) and setting a bad file
// aside under a fresh name. Replacement and setting aside hold a lock on `<file>.lock`, so processes
// sharing a folder take turns. POSIX, and the only place of the store's system calls; every failure
// is returned as a reason that names the path, never thrown.
#pragma once

#include <cstddef>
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

/// Reads `file` whole. Anything but a regular file (a folder, a FIFO, a device) and a file longer
/// than `maxBytes` fail without blocking or reading on; a symbolic link is followed.
FileRead ReadWholeFile(const std::filesystem::path& file, std::size_t maxBytes);

/// Replaces `file` with `contents` through a temporary of its own (`<file>.tmp-...`, created
/// exclusively, never through a link) in the same folder, creating the folder when missing. When
/// `file` is a symbolic link, the file it points to is replaced and the link stays. Temporaries left by
/// a crashed save are removed. After a crash the file holds either the old or the new contents.
/// Returns the reason of a failure, nothing on success; on failure the old file is untouched.
std::optional<std::string> WriteFileAtomically(const std::filesystem::path& file, std::string_view contents);

/// True for the names WriteFileAtomically gives its temporaries for `file`.
bool IsTemporaryOf(const std::filesystem::path& file, const std::filesystem::path& candidate);

struct SetAsideResult {
    /// Where the file went; empty on failure.
    std::filesystem::path newPath;
    std::string error;
};

/// Renames `file` to `<name>.corrupt-<n>` with the smallest n >= 1 not yet taken, so earlier
/// set-aside files are never overwritten.
SetAsideResult SetAside(const std::filesystem::path& file);

}  // namespace engine::storage
