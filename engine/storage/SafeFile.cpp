#include "engine/storage/SafeFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace engine::storage {
namespace {

std::string Reason(std::string_view what, const std::filesystem::path& path, int error) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(error);
}

// Closes on every early return; Close() reports the result where it matters (after writing).
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    int Get() const { return _fd; }
    bool IsOpen() const { return _fd >= 0; }
    /// 0 on success, else errno.
    int Close() {
        const int fd = std::exchange(_fd, -1);
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int _fd;
};

std::optional<std::string> WriteAll(int fd, std::string_view contents, const std::filesystem::path& path) {
    while (!contents.empty()) {
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return Reason("cannot write", path, errno);
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return std::nullopt;
}

// Makes the rename itself durable. Some file systems cannot sync a folder (EINVAL); the rename is then
// as durable as that file system allows.
std::optional<std::string> SyncFolder(const std::filesystem::path& folder) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.IsOpen()) return Reason("cannot open folder", folder, errno);
    if (::fsync(fd.Get()) != 0 && errno != EINVAL) return Reason("cannot sync folder", folder, errno);
    return std::nullopt;
}

std::optional<std::string> WriteAndSync(const std::filesystem::path& temporary, std::string_view contents) {
    FileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!fd.IsOpen()) return Reason("cannot create", temporary, errno);
    if (auto error = WriteAll(fd.Get(), contents, temporary)) return error;
    if (::fsync(fd.Get()) != 0) return Reason("cannot sync", temporary, errno);
    if (const int error = fd.Close(); error != 0) return Reason("cannot close", temporary, error);
    return std::nullopt;
}

}  // namespace

FileRead ReadWholeFile(const std::filesystem::path& file) {
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.IsOpen()) {
        // ENOTDIR: a folder on the way is a file, so this file cannot exist either.
        if (errno == ENOENT || errno == ENOTDIR) return FileRead{FileRead::Status::Missing, {}, {}};
        return FileRead{FileRead::Status::Failed, {}, Reason("cannot open", file, errno)};
    }
    std::string contents;
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(fd.Get(), buffer, sizeof buffer);
        if (count == 0) break;
        if (count < 0) {
            if (errno == EINTR) continue;
            return FileRead{FileRead::Status::Failed, {}, Reason("cannot read", file, errno)};
        }
        contents.append(buffer, static_cast<std::size_t>(count));
    }
    return FileRead{FileRead::Status::Read, std::move(contents), {}};
}

std::optional<std::string> WriteFileAtomically(const std::filesystem::path& file, std::string_view contents) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return "cannot create folder " + folder.string() + ": " + ec.message();

    std::filesystem::path temporary = file;
    temporary += ".tmp";
    if (auto error = WriteAndSync(temporary, contents)) {
        ::unlink(temporary.c_str());
        return error;
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return Reason("cannot rename " + temporary.string() + " over", file, error);
    }
    return SyncFolder(folder);
}

SetAsideResult SetAside(const std::filesystem::path& file) {
    for (int n = 1;; ++n) {
        std::filesystem::path candidate = file;
        candidate += ".corrupt-" + std::to_string(n);
        std::error_code ec;
        // symlink_status: a dangling link still takes the name.
        const auto status = std::filesystem::symlink_status(candidate, ec);
        if (status.type() != std::filesystem::file_type::not_found) {
            if (ec) return SetAsideResult{{}, "cannot inspect " + candidate.string() + ": " + ec.message()};
            continue;
        }
        // Checked and renamed in two steps: the store is used from the main thread of one process.
        if (::rename(file.c_str(), candidate.c_str()) != 0)
            return SetAsideResult{{}, Reason("cannot rename " + file.string() + " to", candidate, errno)};
        return SetAsideResult{std::move(candidate), {}};
    }
}

}  // namespace engine::storage
