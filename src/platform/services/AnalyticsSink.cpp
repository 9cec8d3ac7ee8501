// AnalyticsSink: formatting and appending the event lines.
#include "platform/services/AnalyticsSink.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/storage/Storage.hpp"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>

namespace platform {

namespace {

// Set by a failed write, cleared by a good one: one log line per run of failures.
bool s_failing = false;

void ReportFailure(const std::filesystem::path& path, std::string_view reason) {
    if (s_failing) {
        return;
    }
    s_failing = true;
    Log::Error("Analytics: cannot append to {0} ({1}); events are dropped until a write succeeds",
               path.string(), reason);
}

}  // namespace

std::string_view AnalyticsSink::Name(Service service) {
    switch (service) {
        case Service::Social:
            return "social";
        case Service::Store:
            return "store";
        case Service::Analytics:
            break;
    }
    return "analytics";
}

std::string_view AnalyticsSink::Name(Kind kind) {
    switch (kind) {
        case Kind::Ad:
            return "ad";
        case Kind::App:
            return "app";
        case Kind::Design:
            break;
    }
    return "design";
}

std::filesystem::path AnalyticsSink::FilePath() {
    return Storage::DataFolder() / std::string(FileName);
}

std::string AnalyticsSink::FormatUtc(std::chrono::system_clock::time_point at) {
    using namespace std::chrono;
    const auto millis = floor<milliseconds>(at);
    const auto secs = floor<seconds>(millis);
    const std::time_t t = system_clock::to_time_t(secs);
    std::tm utc{};
    gmtime_r(&t, &utc);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1,
                       utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, (millis - secs).count());
}

std::string AnalyticsSink::FormatLine(std::chrono::system_clock::time_point at, Service service, Kind kind,
                                      std::string_view event) {
    nlohmann::ordered_json line;
    line["time"] = FormatUtc(at);
    line["service"] = Name(service);
    line["kind"] = Name(kind);
    line["event"] = std::string(event);
    // Bytes that are not UTF-8 (an identifier built from a broken text) become U+FFFD instead of throwing.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool AnalyticsSink::Record(Service service, Kind kind, std::string_view event) {
    const std::filesystem::path path = FilePath();
    // Created quietly here: a folder that cannot be made is reported once, with the failed open below.
    std::error_code folderError;
    std::filesystem::create_directories(path.parent_path(), folderError);
    const std::string line = FormatLine(Time::NowUtc(), service, kind, event) + "\n";
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (file == nullptr) {
        ReportFailure(path, folderError ? folderError.message() : std::strerror(errno));
        return false;
    }
    std::string reason;
    if (std::fwrite(line.data(), 1, line.size(), file) != line.size() || std::fflush(file) != 0) {
        reason = std::strerror(errno);
    }
    if (std::fclose(file) != 0 && reason.empty()) {
        reason = std::strerror(errno);
    }
    if (!reason.empty()) {
        ReportFailure(path, reason);
        return false;
    }
    s_failing = false;
    Storage::NotifyWritten();
    return true;
}

}  // namespace platform
