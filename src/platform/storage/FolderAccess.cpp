// Access checks with the process's own user (faccessat with AT_EACCESS) and the advice for each errno.
#include "platform/storage/FolderAccess.hpp"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

// Asks the system whether the effective user may use a path and turns the errno of a refusal into
// one line of advice. Check goes over the folder and then the named files, Problem settles one
// path, Probe makes the system call and Describe words the result. No state is kept, so an answer
// holds only for the moment of the call.
int FolderAccess::Probe(const std::filesystem::path& path, Need need, bool folder) {
    // Search permission (X_OK) is asked of folders only; a save file normally has no execute bit
    // and would be refused.
    int mode = R_OK | (need == Need::ReadWrite ? W_OK : 0) | (folder ? X_OK : 0);
    if (::faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0) {
        return 0;
    }
    const int error = errno;
    return error == ENOENT ? 0 : error;
}

std::optional<std::string> FolderAccess::Problem(const std::filesystem::path& path, Need need, bool folder) {
    // Reading is probed first even when writing is needed too, so a file of mode 0000 is called
    // not readable instead of not writable.
    if (int error = Probe(path, Need::Read, folder); error != 0) {
        return Describe(path, error, Need::Read);
    }
    if (need == Need::ReadWrite) {
        if (int error = Probe(path, need, folder); error != 0) {
            return Describe(path, error, need);
        }
    }
    return std::nullopt;
}

std::optional<std::string> FolderAccess::Check(const std::filesystem::path& folder,
                                               std::initializer_list<std::string_view> files, Need need) {
    // The folder goes first: without search permission on it the probes of its files would fail
    // too, and the message would blame a file.
    if (std::optional<std::string> problem = Problem(folder, need, true)) {
        return problem;
    }
    for (std::string_view name : files) {
        if (std::optional<std::string> problem = Problem(folder / name, need, false)) {
            return problem;
        }
    }
    return std::nullopt;
}

std::string FolderAccess::Describe(const std::filesystem::path& path, int error, Need need) {
    const bool write = need == Need::ReadWrite;
    // A run that only reads is the way out of every writing problem.
    const char* orReadOnly = write ? ", or play without saving with --read-only" : "";
    switch (error) {
        case EACCES:
        case EPERM:
            return fmt::format(
                "{0} is not {1} by this user; fix its owner, or choose another folder with "
                "--data-dir{2}",
                path.string(), write ? "writable" : "readable", orReadOnly);
        case EROFS:
            return fmt::format("{0} is on a read-only file system; choose another folder with --data-dir{1}",
                               path.string(), orReadOnly);
        case ENOSPC:
        case EDQUOT:
            return fmt::format(
                "the disk of {0} is full; free some space on it, or choose another folder with "
                "--data-dir{1}",
                path.string(), orReadOnly);
        default:
            return fmt::format("{0} cannot be used ({1}); choose another folder with --data-dir{2}",
                               path.string(), std::strerror(error), orReadOnly);
    }
}

}  // namespace platform
