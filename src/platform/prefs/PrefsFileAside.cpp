// Checks and renames of an unusable preferences file, done outside SQLite so its bytes stay as they were.
#include "platform/prefs/PrefsFileAside.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>

namespace platform {
namespace {

std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(Time::NowUtc());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

}  // namespace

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
    std::filesystem::path base = path;
    base += ".corrupt-" + UtcStamp();
    std::filesystem::path aside = base;
    std::error_code error;
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, error)); ++n) {
        aside = base;
        aside += "-" + std::to_string(n);
    }
    std::filesystem::rename(path, aside, error);
    if (error) {
        Log::Error("Cannot move the unreadable preferences file {0} aside: {1}", path.string(),
                   error.message());
        return std::nullopt;
    }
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
