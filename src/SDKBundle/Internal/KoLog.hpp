// KoLog: the bundle's levelled log: " SDKBundle/<tag>: <message>" lines into the engine log.
#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <utility>

enum class KoLogLevel { ERROR = 0, WARNING = 1, DEBUG = 2 };

// Log writes at DEBUG only, LogW at WARNING or DEBUG, LogE at every level; nothing while disabled.
// Main thread only.
class KoLog {
public:
    static constexpr std::string_view TAG = "SDKBundle";

    // Sets the level and switches the bundle's logging on.
    static void Initialize(KoLogLevel level);
    static void Log(std::string_view tag, std::string_view message);
    static void LogW(std::string_view tag, std::string_view message);
    static void LogE(std::string_view tag, std::string_view message);
    // The same with a format string and its arguments, formatted only when the line is written.
    template <typename... Args>
    static void Log(std::string_view tag, fmt::format_string<Args...> format, Args&&... args) {
        if (Writes(KoLogLevel::DEBUG)) {
            Log(tag, std::string_view(fmt::format(format, std::forward<Args>(args)...)));
        }
    }
    template <typename... Args>
    static void LogE(std::string_view tag, fmt::format_string<Args...> format, Args&&... args) {
        if (Writes(KoLogLevel::ERROR)) {
            LogE(tag, std::string_view(fmt::format(format, std::forward<Args>(args)...)));
        }
    }
    // " SDKBundle/" + tag + ": " + message.
    [[nodiscard]] static std::string Format(std::string_view tag, std::string_view message);
    static void EnableLogs();
    static void DisableLogs();
    [[nodiscard]] static bool IsLogsEnabled();
    [[nodiscard]] static KoLogLevel Level();

private:
    // Whether a line of this level reaches the engine log: logging on, the bundle's level, the log's own.
    static bool Writes(KoLogLevel level);

    static inline KoLogLevel _logLevel = KoLogLevel::DEBUG;
    static inline bool s_enabled = true;
};
