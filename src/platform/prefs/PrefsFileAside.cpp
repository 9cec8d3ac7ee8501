// Checks and renames of an unusable preferences file, done outside SQLite so its bytes stay as they were.
#include "platform/prefs/PrefsFileAside.hpp"

#include "platform/core/Log.hpp"
#include "platform/storage/Storage.hpp"

#include <cstdio>
#include <cstring>
#include <system_error>

namespace platform {

bool PrefsFileAside::HasDatabaseMagic(const std::filesystem::path& path, std::string& reason) {
    static constexpr char kMagic[] = "SQLite format 3";  // and its terminating zero byte
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return true;  // missing (a new file) or unreadable: let SQLite report it
    }
    char head[sizeof kMagic] = {};
    size_t got = std::fread(head, 1, sizeof head, file);
    std::fclose(file);
    if (got == 0 || (got == sizeof head && std::memcmp(head, kMagic, sizeof head) == 0)) {
        return true;
    }
    reason = "it is not an SQLite database";
    return false;
}

std::optional<std::filesystem::path> PrefsFileAside::MoveAside(const std::filesystem::path& path) {
    std::optional<std::filesystem::path> moved = Storage::MoveAside(path);
    if (!moved) {
        return std::nullopt;
    }
    const std::filesystem::path& aside = *moved;
    std::error_code error;
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path companion = path;
        companion += suffix;
        if (std::filesystem::exists(std::filesystem::symlink_status(companion, error))) {
            std::filesystem::path target = aside;
            target += suffix;
            std::filesystem::rename(companion, target, error);
            if (error) {
                Log::Error("Cannot move {0} aside: {1}", companion.string(), error.message());
            }
        }
    }
    return aside;
}

}  // namespace platform
