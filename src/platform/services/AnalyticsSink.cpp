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
#include <iterator>
#include <system_error>

namespace platform {

namespace {

// Set by a failed write, cleared by a good one: one log line per run of failures.
bool s_failing = false;

// What Record keeps between events, so the once-a-minute event allocates nothing in its frame: the
// events file of the data folder it was worked out for, whether that folder was made, the line.
struct Kept {
    std::filesystem::path folder;
    std::filesystem::path file;
    bool folderMade = false;
    std::string line;
};

Kept& KeptState() {
    static Kept kept;
    return kept;
}

// Printable ASCII without quote or backslash comes out of the JSON writer as it is.
bool Plain(std::string_view text) {
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte > 0x7E || c == '"' || c == '\\') {
            return false;
        }
    }
    return true;
}

void AppendUtc(std::string& out, std::chrono::system_clock::time_point at) {
    using namespace std::chrono;
    const auto millis = floor<milliseconds>(at);
    const auto secs = floor<seconds>(millis);
    const std::time_t t = system_clock::to_time_t(secs);
    std::tm utc{};
    gmtime_r(&t, &utc);
    fmt::format_to(std::back_inserter(out), "{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900,
                   utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, (millis - secs).count());
}

// The event's line over out. Plain events are written straight; any other goes through the JSON writer
// for its escapes, and bytes that are not UTF-8 (an identifier built from a broken text) become U+FFFD
// instead of throwing.
void WriteLine(std::string& out, std::chrono::system_clock::time_point at, AnalyticsSink::Service service,
               AnalyticsSink::Kind kind, std::string_view event) {
    out.clear();
    if (Plain(event)) {
        out += R"({"time":")";
        AppendUtc(out, at);
        out += R"(","service":")";
        out += AnalyticsSink::Name(service);
        out += R"(","kind":")";
        out += AnalyticsSink::Name(kind);
        out += R"(","event":")";
        out += event;
        out += R"("})";
        return;
    }
    nlohmann::ordered_json line;
    line["time"] = AnalyticsSink::FormatUtc(at);
    line["service"] = AnalyticsSink::Name(service);
    line["kind"] = AnalyticsSink::Name(kind);
    line["event"] = std::string(event);
    out = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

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
    std::string text;
    AppendUtc(text, at);
    return text;
}

std::string AnalyticsSink::FormatLine(std::chrono::system_clock::time_point at, Service service, Kind kind,
                                      std::string_view event) {
    std::string line;
    WriteLine(line, at, service, kind, event);
    return line;
}

bool AnalyticsSink::Record(Service service, Kind kind, std::string_view event) {
    // A run that saves nothing records nothing either.
    if (Storage::ReadOnly()) {
        return false;
    }
    Kept& kept = KeptState();
    const std::filesystem::path& folder = Storage::DataFolder();
    if (kept.folder.native() != folder.native()) {
        kept.folder = folder;
        kept.file = FilePath();
        kept.folderMade = false;
    }
    const std::filesystem::path& path = kept.file;
    // Created quietly here: a folder that cannot be made is reported once, with the failed open below.
    std::error_code folderError;
    if (!kept.folderMade) {
        std::filesystem::create_directories(path.parent_path(), folderError);
        kept.folderMade = !folderError;
    }
    std::string& line = kept.line;
    WriteLine(line, Time::NowUtc(), service, kind, event);
    line += '\n';
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (file == nullptr && kept.folderMade) {
        // The folder went away since it was made.
        std::filesystem::create_directories(path.parent_path(), folderError);
        file = std::fopen(path.c_str(), "ab");
    }
    if (file == nullptr) {
        kept.folderMade = false;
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
