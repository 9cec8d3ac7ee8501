// KoLog: the bundle's levelled log: " SDKBundle/<tag>: <message>" lines into the engine log.
#pragma once

#include <string>
#include <string_view>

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
    // " SDKBundle/" + tag + ": " + message.
    [[nodiscard]] static std::string Format(std::string_view tag, std::string_view message);
    static void EnableLogs();
    static void DisableLogs();
    [[nodiscard]] static bool IsLogsEnabled();
    [[nodiscard]] static KoLogLevel Level();

private:
    static inline KoLogLevel _logLevel = KoLogLevel::DEBUG;
    static inline bool s_enabled = true;
};
