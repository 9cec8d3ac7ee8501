// Whether this user can use the data folder and the save files in it, asked of the system before any
// of them is opened, and the one line that tells the player what stands in the way and what to do.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class FolderAccess {
public:
    // What a run needs of the folder and its files: Read (a --read-only run) or ReadWrite.
    enum class Need { Read, ReadWrite };

    // The first problem with the folder itself or with one of the named files in it that exist, as one
    // line naming the path and the fix; nothing when every one can be used as needed. A missing
    // folder is a problem only when it is needed for writing and cannot be created (checked by the
    // caller); here it passes.
    static std::optional<std::string> Check(const std::filesystem::path& folder,
                                            std::initializer_list<std::string_view> files, Need need);
    // The errno of the access check of path (0 when it can be used as needed, or is missing).
    static int Probe(const std::filesystem::path& path, Need need, bool folder);
    // The line for path when this user cannot use it as needed (a file that cannot even be read is
    // said so, whatever the need); nothing when it can, or is missing.
    static std::optional<std::string> Problem(const std::filesystem::path& path, Need need, bool folder);
    // The line for an errno met at path, e.g. "<path> is not writable by this user; fix its owner, or
    // choose another folder with --data-dir". For any errno; EACCES, EPERM, EROFS, ENOSPC and EDQUOT
    // have their own advice.
    static std::string Describe(const std::filesystem::path& path, int error, Need need);
};

}  // namespace platform
