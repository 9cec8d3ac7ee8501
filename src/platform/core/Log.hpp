// The engine log over spdlog: five levels, a console and an optional rotating file with levels of their
// own, a short subsystem tag on every line, and a capture hook so tests can read what was logged.
#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace platform {

// In rising order of importance.
enum class LogLevel { Trace, Debug, Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

// A plain text, together with the source file of the call (the tag of the line is derived from it).
// Built implicitly from anything that converts to a string view, at the call site.
struct LogText {
    template <typename S>
    requires std::is_convertible_v<const S&, std::string_view> LogText(const S& line,
                                                                       const char* where = __builtin_FILE())
        : text(line), file(where) {}

    std::string_view text;
    const char* file;
};

// A format string checked at compile time, with the source file of the call as above.
template <typename... Args>
struct LogFormat {
    template <typename S>
    requires std::is_convertible_v<const S&, std::string_view>
    consteval LogFormat(const S& line, const char* where = __builtin_FILE()) : format(line), file(where) {}

    fmt::format_string<Args...> format;
    const char* file;
};

// Every call takes either a plain text or a format string with its arguments:
//
//   Log::Info("移除水果");
//   Log::Warning("{0}: {1} rows, fewer than {2}", fileName, rows, 100);
//
// A line below every output's level (and with no capture alive) is dropped before it is formatted.
class Log {
public:
    static void Trace(LogText line) { Write(LogLevel::Trace, line.text, line.file); }
    static void Debug(LogText line) { Write(LogLevel::Debug, line.text, line.file); }
    static void Info(LogText line) { Write(LogLevel::Info, line.text, line.file); }
    static void Warning(LogText line) { Write(LogLevel::Warning, line.text, line.file); }
    static void Error(LogText line) { Write(LogLevel::Error, line.text, line.file); }

    template <typename... Args>
    static void Trace(LogFormat<std::type_identity_t<Args>...> format, Args&&... args) {
        Format(LogLevel::Trace, format, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static void Debug(LogFormat<std::type_identity_t<Args>...> format, Args&&... args) {
        Format(LogLevel::Debug, format, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static void Info(LogFormat<std::type_identity_t<Args>...> format, Args&&... args) {
        Format(LogLevel::Info, format, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static void Warning(LogFormat<std::type_identity_t<Args>...> format, Args&&... args) {
        Format(LogLevel::Warning, format, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static void Error(LogFormat<std::type_identity_t<Args>...> format, Args&&... args) {
        Format(LogLevel::Error, format, std::forward<Args>(args)...);
    }

    // The console's level: "trace", "debug", "info", "warning" (or "warn"), "error", "off". Unknown names
    // return false and change nothing. The console starts at "warning".
    static bool SetLevel(std::string_view name);
    // Also write to this file, appending, rotated at 1 MB with the two files before it kept (name.1.ext,
    // name.2.ext). The file takes info and above, or everything the console takes when the console asks
    // for more detail than info. Empty path stops the file output. False (and a console warning) when the
    // file cannot be opened.
    static bool SetFile(const std::string& path);
    // Writes out what the outputs hold buffered.
    static void Flush();

    // True when a line at this level would reach an output or a capture.
    [[nodiscard]] static bool Enabled(LogLevel level);

    // The tag written in front of a line logged from this source file: the folder under src/ ("puzzle",
    // "economy", "platform/render"), else the file's own folder.
    [[nodiscard]] static std::string_view TagOf(std::string_view file);

private:
    static void Write(LogLevel level, std::string_view text, const char* file);

    template <typename... Args>
    static void Format(LogLevel level, const LogFormat<std::type_identity_t<Args>...>& format,
                       Args&&... args) {
        if (Enabled(level)) {
            Write(level, std::string_view(fmt::format(format.format, std::forward<Args>(args)...)),
                  format.file);
        }
    }
};

// While alive, records every line logged (at any level, whatever the outputs' levels are).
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
