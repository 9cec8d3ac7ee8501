// AnalyticsSink: the local stand-in for the analytics, social network and store services. Every event becomes
// one JSON line in "analytics.jsonl" in the data folder.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// A line reads {"time":"2026-01-31T12:00:00.250Z","service":"analytics","kind":"design","event":"minutes:1"}
// (members in that order, time in UTC with milliseconds). Each line is appended and flushed at once, so a
// crash loses nothing already recorded. A write that fails is logged once and dropped; the next failure is
// logged again only after a write succeeded. Main thread only.
class AnalyticsSink {
public:
    enum class Service { Analytics, Social, Store };
    enum class Kind { Design, Ad, App };

    static constexpr std::string_view FileName = "analytics.jsonl";
    // The name the sink answers to when the game says where an event went.
    static constexpr std::string_view ServiceName = "LocalAnalytics";

    // Appends one event at the current UTC time (Time::NowUtc). False when it could not be written, or
    // the run writes nothing (Storage::ReadOnly).
    static bool Record(Service service, Kind kind, std::string_view event);

    // DataFolder()/analytics.jsonl.
    [[nodiscard]] static std::filesystem::path FilePath();
    // The line written for an event, without its line end.
    [[nodiscard]] static std::string FormatLine(std::chrono::system_clock::time_point at, Service service,
                                                Kind kind, std::string_view event);
    // "2026-01-31T12:00:00.250Z".
    [[nodiscard]] static std::string FormatUtc(std::chrono::system_clock::time_point at);

    [[nodiscard]] static std::string_view Name(Service service);
    [[nodiscard]] static std::string_view Name(Kind kind);
};

}  // namespace platform
