// KoLog: the level filter over the engine log.
#include "SDKBundle/Internal/KoLog.hpp"

#include "platform/core/Log.hpp"

// Passes the bundle's messages to the engine log after checking the on/off switch, the bundle's
// level and the engine log's own level. The logging methods ask Writes first and call Format only
// on a yes; the templated overloads in the header end in these same methods, so their lines are
// checked twice.
void KoLog::Initialize(KoLogLevel level) {
    _logLevel = level;
    EnableLogs();
}

std::string KoLog::Format(std::string_view tag, std::string_view message) {
    std::string line;
    // The 4 covers the leading space, the slash, the colon and the space after it: a 3-letter tag
    // and a 5-letter message need 9 + 3 + 5 + 4 = 21 characters.
    line.reserve(TAG.size() + tag.size() + message.size() + 4);
    line += ' ';
    line += TAG;
    line += '/';
    line += tag;
    line += ": ";
    line += message;
    return line;
}

bool KoLog::Writes(KoLogLevel level) {
    if (!s_enabled) {
        return false;
    }
    switch (level) {
        case KoLogLevel::DEBUG:
            return _logLevel == KoLogLevel::DEBUG && platform::Log::Enabled(platform::LogLevel::Info);
        case KoLogLevel::WARNING:
            return _logLevel >= KoLogLevel::WARNING && platform::Log::Enabled(platform::LogLevel::Warning);
        case KoLogLevel::ERROR:
            // Errors ignore the bundle's level, since ERROR is the lowest one that can be set.
            return platform::Log::Enabled(platform::LogLevel::Error);
    }
    // Reached only with a value outside the enum.
    return false;
}

// Each line is put together only when the engine log would keep it.
void KoLog::Log(std::string_view tag, std::string_view message) {
    if (Writes(KoLogLevel::DEBUG)) {
        platform::Log::Info(std::string_view(Format(tag, message)));
    }
}

void KoLog::LogW(std::string_view tag, std::string_view message) {
    if (Writes(KoLogLevel::WARNING)) {
        platform::Log::Warning(std::string_view(Format(tag, message)));
    }
}

void KoLog::LogE(std::string_view tag, std::string_view message) {
    if (Writes(KoLogLevel::ERROR)) {
        platform::Log::Error(std::string_view(Format(tag, message)));
    }
}

void KoLog::EnableLogs() {
    s_enabled = true;
}

void KoLog::DisableLogs() {
    s_enabled = false;
}

bool KoLog::IsLogsEnabled() {
    return s_enabled;
}

KoLogLevel KoLog::Level() {
    return _logLevel;
}
