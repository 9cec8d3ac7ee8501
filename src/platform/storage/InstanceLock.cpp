// flock on the lock file; the descriptor is kept open (and the lock held) until the process exits.
#include "platform/storage/InstanceLock.hpp"

#include "platform/storage/FolderAccess.hpp"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {
namespace {

// The id the holder wrote, or empty.
std::string ReadHolder(int fd) {
    char text[32] = {};
    ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
    if (got <= 0) {
        return {};
    }
    std::string holder(text, static_cast<size_t>(got));
    holder.erase(holder.find_last_not_of(" \n") + 1);
    return holder;
}

}  // namespace

InstanceLock::Result InstanceLock::Acquire(const std::filesystem::path& folder, bool readOnly) {
    const std::filesystem::path path = folder / kFileName;
    const int flags = readOnly ? O_RDONLY : O_RDWR | O_CREAT;
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        const int error = errno;
        if (readOnly) {
            return {Outcome::Skipped, fmt::format("the lock file {0} cannot be opened ({1})", path.string(),
                                                  std::strerror(error))};
        }
        // Not knowing whether another game holds the folder is as good as knowing that one does.
        const FolderAccess::Need need = FolderAccess::Need::ReadWrite;
        return {
            Outcome::Failed,
            "cannot take the one-game lock: " +
                FolderAccess::Problem(path, need, false).value_or(FolderAccess::Describe(path, error, need))};
    }
    int result = 0;
    while ((result = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (result != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            const std::string holder = ReadHolder(fd);
            ::close(fd);
            return {Outcome::Busy,
                    fmt::format("another Plateful{0} is already running on the data folder {1}; close it "
                                "or choose another folder with --data-dir",
                                holder.empty() ? "" : " (process " + holder + ")", folder.string())};
        }
        ::close(fd);
        return {Outcome::Failed, fmt::format("cannot lock {0}: {1}", path.string(), std::strerror(error))};
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (!readOnly && ::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    // fd stays open on purpose: closing it would release the lock.
    return {Outcome::Held, {}};
}

}  // namespace platform
