#include "engine/storage/SafeFile.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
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
    FileDescriptor(FileDescriptor&& other) noexcept : _fd(std::exchange(other._fd, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) {
            if (_fd >= 0) ::close(_fd);
            _fd = std::exchange(other._fd, -1);
        }
        return *this;
    }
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

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// Creates a temporary no other save uses: a leftover of any kind under an older name (a folder, a
// read-only file, a link to someone else's file) can neither block the save nor be written through.
std::optional<std::string> CreateTemporary(const std::filesystem::path& target, std::filesystem::path& temporary,
                                           int& fd) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target;
        temporary += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) return std::nullopt;
        if (errno != EEXIST) return Reason("cannot create", temporary, errno);
    }
    return "cannot create a temporary beside " + target.string() + ": every name tried is taken";
}

std::optional<std::string> WriteAndSync(int fd, const std::filesystem::path& temporary, std::string_view contents) {
    FileDescriptor owned(fd);
    if (auto error = WriteAll(owned.Get(), contents, temporary)) return error;
    if (::fsync(owned.Get()) != 0) return Reason("cannot sync", temporary, errno);
    if (const int error = owned.Close(); error != 0) return Reason("cannot close", temporary, error);
    return std::nullopt;
}

// An exclusive flock on `<file>.lock`, held for one save or set-aside, so sessions sharing a data
// folder take turns. When the lock file cannot be opened (a leftover folder or link under its name)
// the operation goes on unlocked: a save through its own temporary and a rename is still never torn.
class FileLock {
public:
    explicit FileLock(const std::filesystem::path& file) {
        std::filesystem::path lock = file;
        lock += ".lock";
        _fd = FileDescriptor(::open(lock.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644));
        if (!_fd.IsOpen()) return;
        while (::flock(_fd.Get(), LOCK_EX) != 0) {
            if (errno != EINTR) return;
        }
        _held = true;
    }
    bool Held() const { return _held; }

private:
    FileDescriptor _fd{-1};
    bool _held = false;
};

// The file a save replaces: the target of a link, so the link stays; the path itself otherwise.
std::optional<std::string> SaveTarget(const std::filesystem::path& file, std::filesystem::path& target) {
    std::error_code ec;
    target = file;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(file, ec))) return std::nullopt;
    target = std::filesystem::weakly_canonical(file, ec);
    if (ec) return "cannot follow the link " + file.string() + ": " + ec.message();
    return std::nullopt;
}

// Removes the temporaries of saves that died before their rename. Only under the lock: then no other
// session is writing one. Folders are left (unlink refuses them); links are removed, never followed.
void RemoveLeftoverTemporaries(const std::filesystem::path& target) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(FolderOf(target), ec)) {
        if (IsTemporaryOf(target, entry.path())) (void)::unlink(entry.path().c_str());
    }
}

}  // namespace

bool IsTemporaryOf(const std::filesystem::path& file, const std::filesystem::path& candidate) {
    if (FolderOf(candidate) != FolderOf(file)) return false;
    const std::string base = file.filename().string() + ".tmp";
    const std::string name = candidate.filename().string();
    return name == base || name.starts_with(base + "-");
}

FileRead ReadWholeFile(const std::filesystem::path& file, std::size_t maxBytes) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused below like any non-file.
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.IsOpen()) {
        // ENOTDIR: a folder on the way is a file, so this file cannot exist either.
        if (errno == ENOENT || errno == ENOTDIR) return FileRead{FileRead::Status::Missing, {}, {}};
        return FileRead{FileRead::Status::Failed, {}, Reason("cannot open", file, errno)};
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0)
        return FileRead{FileRead::Status::Failed, {}, Reason("cannot inspect", file, errno)};
    if (!S_ISREG(info.st_mode)) return FileRead{FileRead::Status::Failed, {}, file.string() + " is not a regular file"};
    const std::string tooLong = file.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return FileRead{FileRead::Status::Failed, {}, tooLong};
    std::string contents;
    // Sized once for the file as it stands (a level can be megabytes); one that grows meanwhile is still
    // read whole, up to the bound.
    contents.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[16 * 1024];
    for (;;) {
        const ssize_t count = ::read(fd.Get(), buffer, sizeof buffer);
        if (count == 0) break;
        if (count < 0) {
            if (errno == EINTR) continue;
            return FileRead{FileRead::Status::Failed, {}, Reason("cannot read", file, errno)};
        }
        contents.append(buffer, static_cast<std::size_t>(count));
        // The file may grow while it is read.
        if (contents.size() > maxBytes) return FileRead{FileRead::Status::Failed, {}, tooLong};
    }
    return FileRead{FileRead::Status::Read, std::move(contents), {}};
}

std::optional<std::string> WriteFileAtomically(const std::filesystem::path& file, std::string_view contents) {
    const std::filesystem::path folder = FolderOf(file);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return "cannot create folder " + folder.string() + ": " + ec.message();

    const FileLock lock(file);
    std::filesystem::path target;
    if (auto error = SaveTarget(file, target)) return error;
    if (lock.Held()) RemoveLeftoverTemporaries(target);

    std::filesystem::path temporary;
    int fd = -1;
    if (auto error = CreateTemporary(target, temporary, fd)) return error;
    if (auto error = WriteAndSync(fd, temporary, contents)) {
        ::unlink(temporary.c_str());
        return error;
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return Reason("cannot rename " + temporary.string() + " over", target, error);
    }
    return SyncFolder(FolderOf(target));
}

SetAsideResult SetAside(const std::filesystem::path& file) {
    // Checked and renamed in two steps, under the lock so that no other session takes the name between.
    const FileLock lock(file);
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
        if (::rename(file.c_str(), candidate.c_str()) != 0)
            return SetAsideResult{{}, Reason("cannot rename " + file.string() + " to", candidate, errno)};
        return SetAsideResult{std::move(candidate), {}};
    }
}

}  // namespace engine::storage
