// Data folder and atomic whole-file writes over POSIX calls (fsync of the file and of its folder).
#include "platform/storage/Storage.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/storage/BackgroundSync.hpp"

#include <fmt/format.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Holds the process-wide storage settings and replaces, reads, deletes and moves files with POSIX
// and std::filesystem calls. WriteFileAtomic drops a write in a read-only run, queues it on
// BackgroundSync, or runs ReplaceFile and then logs and notifies. ReplaceFile itself neither looks
// at the read-only flag nor logs, so its callers must do both. The folder, the flag and the hook
// sit in function-local statics without a lock, so setting one must not overlap with its use on
// another thread.
std::optional<std::filesystem::path>& FolderSlot() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}

bool& ReadOnlySlot() {
    static bool readOnly = false;
    return readOnly;
}

std::function<void()>& WrittenHook() {
    static std::function<void()> hook;
    return hook;
}

std::string ErrnoText(int error) {
    return std::strerror(error);
}

// Writes every byte, retrying short writes and interrupted calls. Returns 0 or the errno.
int WriteAll(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        // A short write moves both values on: if 4 of 10 bytes were taken, the next call starts at
        // data + 4 with left = 6.
        data += written;
        left -= static_cast<size_t>(written);
    }
    return 0;
}

int SyncFd(int fd) {
    while (::fsync(fd) != 0) {
        if (errno != EINTR) {
            return errno;
        }
    }
    return 0;
}

// Makes the rename itself durable. Returns 0 or the errno.
int SyncFolder(const std::string& folder) {
    // An empty name stands for the current folder, because open on an empty string fails with
    // ENOENT. A folder can be opened only for reading, and that is enough for fsync.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    int error = SyncFd(fd);
    ::close(fd);
    return error;
}

// Sixteen characters without spaces or colons, so the stamp fits in a file name and names sort by
// time.
std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(Time::NowUtc());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Clears the temporary name of an atomic write: a stale file, a folder or a link someone left there.
// Empty, or what went wrong.
std::string ClearTemporary(const std::string& name) {
    struct stat info {};
    if (::lstat(name.c_str(), &info) != 0 && errno == ENOENT) {
        return {};  // the usual case, without building a path
    }
    const std::filesystem::path temporary(name);
    std::error_code error;
    std::filesystem::file_status status = std::filesystem::symlink_status(temporary, error);
    // A status of type none, from a failed lookup, also ends here; the exclusive open in
    // ReplaceFile then meets the obstacle itself.
    if (!std::filesystem::exists(status)) {
        return {};
    }
    // symlink_status does not follow links, so a link to a folder takes the other branch: only the
    // link goes, and the contents of its target stay.
    if (std::filesystem::is_directory(status)) {
        std::filesystem::remove_all(temporary, error);
    } else {
        std::filesystem::remove(temporary, error);
    }
    return error ? fmt::format("cannot remove {0}: {1}", temporary.string(), error.message()) : std::string();
}

}  // namespace

const std::filesystem::path& Storage::DataFolder() {
    auto& folder = FolderSlot();
    // The default is worked out on first use and kept, so later changes of the environment have no
    // effect. The returned reference stays bound to the slot, and SetDataFolder changes what
    // earlier callers see through it.
    if (!folder) {
        folder = DefaultDataFolder();
    }
    return *folder;
}

void Storage::SetDataFolder(std::filesystem::path folder) {
    FolderSlot() = std::move(folder);
}

std::filesystem::path Storage::DefaultDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative or empty XDG_DATA_HOME fails this test and falls through to HOME.
    if (xdg != nullptr && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / "plateful";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "plateful";
    }
    Log::Warning("Neither XDG_DATA_HOME nor HOME is set; keeping game data in ./plateful-data");
    return std::filesystem::path("plateful-data");
}

void Storage::SetReadOnly(bool readOnly) {
    ReadOnlySlot() = readOnly;
}

bool Storage::ReadOnly() {
    return ReadOnlySlot();
}

bool Storage::EnsureFolder(const std::filesystem::path& folder) {
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) {
        return true;
    }
    if (ReadOnly()) {
        return false;
    }
    std::filesystem::create_directories(folder, error);
    // Success needs both no error and a folder that is really there; without an error code to
    // quote, the log says a file is in the way.
    if (error || !std::filesystem::is_directory(folder)) {
        Log::Error("Cannot create the folder {0}: {1}", folder.string(),
                   error ? error.message() : std::string("a file is in the way"));
        return false;
    }
    return true;
}

Storage::ReplaceResult Storage::ReplaceFile(const std::string& path, std::string_view bytes) {
    // Kept per thread: the writer thread replaces files without allocating for their names.
    thread_local std::string temporary;
    temporary.assign(path);
    // The temporary file lies beside the target because rename cannot cross file systems. Two
    // replaces of the same path must not overlap, since both would use this one name.
    temporary += ".tmp";
    if (std::string problem = ClearTemporary(temporary); !problem.empty()) {
        return {false, fmt::format("Cannot write {0} ({1}); the old file is unchanged", path, problem)};
    }
    // Made fresh (never opened through whatever might appear in between: no FIFO, no link).
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        return {false,
                fmt::format("Cannot write {0}: cannot create {1}: {2}", path, temporary, ErrnoText(errno))};
    }
    int error = WriteAll(fd, bytes);
    const char* step = "write";
    // The data has to be on the disk before the rename, or a power cut could leave the final name
    // on an empty or partial file.
    if (error == 0) {
        error = SyncFd(fd);
        step = "sync";
    }
    // The descriptor is closed whatever happened before, but a close error counts only when
    // nothing failed earlier, so the message names the first cause.
    if (::close(fd) != 0 && error == 0) {
        error = errno;
        step = "close";
    }
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) {
        error = errno;
        step = "rename";
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
        return {false, fmt::format("Cannot write {0} ({1} failed: {2}); the old file is unchanged", path,
                                   step, ErrnoText(error))};
    }
    // The new contents are in place; only their survival of a power cut is in doubt here.
    thread_local std::string folder;
    const size_t slash = path.rfind('/');
    // Cuts the folder out of path: "/a/b" gives "/a", "/b" gives "/", and "b" gives an empty
    // string, which SyncFolder takes as the current folder.
    folder.assign(path, 0, slash == std::string::npos ? 0 : (slash == 0 ? 1 : slash));
    if (int folderError = SyncFolder(folder); folderError != 0) {
        return {true,
                fmt::format("Wrote {0} but could not sync its folder: {1}", path, ErrnoText(folderError))};
    }
    return {true, {}};
}

bool Storage::WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, FileSync sync) {
    if (ReadOnly()) {
        return true;
    }
#if defined(__EMSCRIPTEN__)
    // No helper thread there; the copy to the browser's storage follows each write anyway.
    sync = FileSync::Now;
#endif
    if (sync == FileSync::Background) {
        // The bytes are copied because the view may not outlive this call. True means only that
        // the write is queued, and this branch does not call NotifyWritten.
        BackgroundSync::Write(path, std::string(bytes));
        return true;
    }
    ReplaceResult result = ReplaceFile(path.native(), bytes);
    if (!result.ok) {
        Log::Error(result.message);
        return false;
    }
    // An ok result with a message means the folder sync failed after the rename; the new file is
    // in place, so it still counts as written.
    if (!result.message.empty()) {
        Log::Warning(result.message);
    }
    NotifyWritten();
    return true;
}

std::optional<std::string> Storage::ReadFile(const std::filesystem::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) {
            Log::Error("Cannot read {0}: {1}", path.string(), ErrnoText(errno));
        }
        return std::nullopt;
    }
    std::string bytes;
    struct stat info {};
    // The size only sets the reservation. Reading goes on until read returns 0, so a file that has
    // grown since is still read to its end.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        bytes.reserve(static_cast<size_t>(info.st_size));
    }
    char buffer[16384];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            Log::Error("Cannot read {0}: {1}", path.string(), ErrnoText(errno));
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        bytes.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    // An empty file gives an empty string, not nullopt, so callers can tell it from a missing one.
    return bytes;
}

bool Storage::FileExists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

bool Storage::DeleteFile(const std::filesystem::path& path) {
    if (ReadOnly()) {
        // Nothing is removed in a read-only run, so the answer is true only when no regular file
        // is there.
        return !FileExists(path);
    }
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) {
        return true;
    }
    Log::Error("Cannot delete {0}: {1}", path.string(), ErrnoText(errno));
    return false;
}

void Storage::SetWrittenHook(std::function<void()> hook) {
    WrittenHook() = std::move(hook);
}

void Storage::NotifyWritten() {
    // Calling an empty std::function would throw, hence the test. The hook runs on the thread that
    // calls NotifyWritten.
    if (WrittenHook()) {
        WrittenHook()();
    }
}

}  // namespace platform

namespace platform {

std::optional<uintmax_t> Storage::FileSize(const std::filesystem::path& path) {
    struct stat info {};
    // stat follows links, so a link to a regular file gives the size of its target.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return static_cast<uintmax_t>(info.st_size);
}

std::optional<std::filesystem::path> Storage::MoveAside(const std::filesystem::path& path) {
    if (ReadOnly()) {
        Log::Warning("{0} is left where it is: this run writes nothing (--read-only)", path.string());
        return std::nullopt;
    }
    std::filesystem::path base = path;
    base += ".corrupt-" + UtcStamp();
    std::filesystem::path aside = base;
    std::error_code error;
    // The stamp counts whole seconds, so a second move of the same name within one second gets
    // "-2", the next "-3". symlink_status makes a dangling link count as taken too; rename would
    // otherwise replace it.
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, error)); ++n) {
        aside = base;
        aside += "-" + std::to_string(n);
    }
    std::filesystem::rename(path, aside, error);
    if (error) {
        Log::Error("Cannot move {0} aside: {1}", path.string(), error.message());
        return std::nullopt;
    }
    return aside;
}

}  // namespace platform
