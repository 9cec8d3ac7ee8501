// The engine log: three levels over spdlog, plus a capture hook so tests can read what was logged.
#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);

    template <typename... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Info(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Warning(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Error(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
    }

    // "trace", "debug", "info", "warning", "error", "off". Unknown names return false and change nothing.
    static bool SetLevel(std::string_view name);
    // Also write every line to this file (appending). Empty path stops the file output.
    static void SetFile(const std::string& path);
};

// While alive, records every line logged (at any level, whatever the console level is).
// Captures nest: each sees the lines logged during its own life.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return m_entries; }
    // True when some line at that level contains the fragment.
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    size_t Count(std::string_view fragment) const;
    void Clear() { m_entries.clear(); }
    // Called by the log for every line.
    void Record(LogLevel level, std::string_view text) { m_entries.push_back({level, std::string(text)}); }

private:
    std::vector<LogEntry> m_entries;
};

}  // namespace platform
