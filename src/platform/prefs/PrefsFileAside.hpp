// Keeping an unusable preferences file: spotting a foreign file early and moving it out of the way.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

class PrefsFileAside {
public:
    // False (with the reason) when a non-empty file does not begin with SQLite's magic. Checked before
    // SQLite opens the file, since SQLite would take a journal lying beside a foreign file for its
    // own and rewrite it.
    static bool HasDatabaseMagic(const std::filesystem::path& path, std::string& reason);
    // Renames the file, and the "-wal", "-shm" and "-journal" files beside it, to a free
    // "<name>.corrupt-<UTC yyyymmddThhmmssZ>[-n]" name. Nothing (logged) when the rename failed.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path);
};

}  // namespace platform
