/*
 * Routes log lines to spdlog's console and file sinks and to in-memory captures, all held in one
 * shared LogState. A line first meets an atomic gate, then goes to the live captures, and last to
 * the logger if its level admits the line. Whatever changes a sink's level, the file or the set of
 * captures must call Refresh afterwards, because the gate and the logger's level are derived from
 * those three. Failed sink writes are counted on the side and reported straight to stderr.
 */
#include "platform/core/Log.hpp"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>

namespace platform {
namespace {

// Size at which the file rotates; with kOldFiles beside the live file, the log takes about 3 MB on
// disk at most.
constexpr size_t kFileBytes = 1024 * 1024;
constexpr size_t kOldFiles = 2;

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Trace:
            return spdlog::level::trace;
        case LogLevel::Debug:
            return spdlog::level::debug;
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
    }
    // Reached only by a value outside the enumerators, which is then treated as an error rather
    // than dropped.
    return spdlog::level::err;
}

struct LogState {
    std::shared_ptr<spdlog::logger> logger;
    std::shared_ptr<spdlog::sinks::sink> console;
    std::shared_ptr<spdlog::sinks::sink> file;
    // Borrowed pointers: each capture adds itself in its constructor and removes itself in its
    // destructor.
    std::vector<LogCapture*> captures;
    // The lowest level any output takes, or trace while a capture is alive: the cheap gate of Enabled.
    std::atomic<int> gate{0};
    // Writes of a sink that failed (spdlog's error handler), and how many of them Flush has told.
    std::atomic<size_t> sinkFailures{0};
    size_t sinkFailuresTold = 0;

    LogState() {
        console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        console->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        console->set_level(spdlog::level::warn);
        logger = std::make_shared<spdlog::logger>("plateful", console);
        // Lines at info and above are flushed as they are written; trace and debug lines may stay
        // buffered until the next such line or a Flush.
        logger->flush_on(spdlog::level::info);
        // A log file on a full disk fails at every line: told once on the console, then counted.
        logger->set_error_handler([this](const std::string& message) {
            // The old value is tested, so only the first failure prints. It goes to stderr
            // directly, since logging it would re-enter the logger that just failed.
            if (sinkFailures++ == 0) {
                std::fprintf(stderr, "plateful: the log cannot be written (%s); later failures are counted\n",
                             message.c_str());
            }
        });
        Refresh();
    }

    // The file follows the console when the console asks for more detail than info.
    void Refresh() {
        spdlog::level::level_enum lowest = console->level();
        if (file) {
            // spdlog's levels rise with importance, so min picks the more detailed one: console at
            // warn gives a file at info, console at debug gives a file at debug.
            file->set_level(std::min(console->level(), spdlog::level::info));
            lowest = std::min(lowest, file->level());
        }
        logger->set_level(lowest);
        // A capture opens the gate but leaves the logger's level alone, so captured trace lines
        // still stay out of the console and the file.
        gate = captures.empty() ? static_cast<int>(lowest) : static_cast<int>(spdlog::level::trace);
    }
};

// Built on first use, so code that logs during static initialisation finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

bool Log::Enabled(LogLevel level) {
    // With the console "off" and neither file nor capture, the gate lies above Error and every
    // level fails here.
    return static_cast<int>(ToSpd(level)) >= State().gate.load(std::memory_order_relaxed);
}

// Returns a view into the argument, valid only as long as that text.
// "/home/a/src/platform/core/Log.cpp" gives "platform/core", "src/puzzle/board/Grid.cpp" gives
// "puzzle", "tests/core/LogTest.cpp" gives "core", and a bare file name gives an empty tag.
std::string_view Log::TagOf(std::string_view file) {
    const size_t cut = file.find_last_of('/');
    const std::string_view folders = cut == std::string_view::npos ? std::string_view{} : file.substr(0, cut);
    // The last "/src/" wins, so a checkout that itself lies under some src folder still yields the
    // project's own folder.
    size_t src = folders.rfind("/src/");
    size_t from = std::string_view::npos;
    if (src != std::string_view::npos) {
        from = src + 5;
    } else if (folders.starts_with("src/")) {
        from = 4;
    }
    if (from == std::string_view::npos || from >= folders.size()) {
        // Outside src/: the file's own folder.
        const size_t parent = folders.find_last_of('/');
        return parent == std::string_view::npos ? folders : folders.substr(parent + 1);
    }
    const std::string_view below = folders.substr(from);
    size_t end = below.find('/');
    if (below.substr(0, end) == "platform" && end != std::string_view::npos) {
        // The engine's parts keep their sub-folder: "platform/render".
        end = below.find('/', end + 1);
    }
    return below.substr(0, end);
}

void Log::Write(LogLevel level, std::string_view text, const char* file) {
    // Plain-text calls arrive here unchecked; formatted ones have already passed this test in
    // Format.
    if (!Enabled(level)) {
        return;
    }
    LogState& state = State();
    for (LogCapture* capture : state.captures) {
        capture->Record(level, text);
    }
    const spdlog::level::level_enum spd = ToSpd(level);
    // Needed besides the gate: a live capture lets through lines that no output wants.
    if (state.logger->should_log(spd)) {
        const std::string_view tag = TagOf(file != nullptr ? file : "");
        // The text is passed as an argument, never as the format, so braces inside it are printed
        // as they are.
        state.logger->log(spd, "[{}] {}", tag, text);
    }
}

bool Log::SetLevel(std::string_view name) {
    static constexpr std::pair<std::string_view, spdlog::level::level_enum> kLevels[] = {
        {"trace", spdlog::level::trace},  {"debug", spdlog::level::debug}, {"info", spdlog::level::info},
        {"warning", spdlog::level::warn}, {"warn", spdlog::level::warn},   {"error", spdlog::level::err},
        {"off", spdlog::level::off},
    };
    for (const auto& [levelName, level] : kLevels) {
        // Exact, case-sensitive match.
        if (levelName == name) {
            LogState& state = State();
            state.console->set_level(level);
            state.Refresh();
            return true;
        }
    }
    return false;
}

bool Log::SetFile(const std::string& path) {
    LogState& state = State();
    auto& sinks = state.logger->sinks();
    if (state.file) {
        state.file->flush();
        // The logger and the state both hold the sink. Both references go before the new file is
        // opened, so the old one is closed first, even when the path is the same.
        sinks.erase(std::remove(sinks.begin(), sinks.end(), state.file), sinks.end());
        state.file.reset();
    }
    bool opened = true;
    if (!path.empty()) {
        try {
            auto file = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path, kFileBytes, kOldFiles);
            file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
            state.file = file;
            sinks.push_back(state.file);
        } catch (const spdlog::spdlog_ex& error) {
            opened = false;
            // The old file may have held the gate and the logger's level at info; they must match
            // the remaining console before the warning passes through them.
            state.Refresh();
            Warning("the log file '{0}' cannot be opened ({1}); logging to the console only", path,
                    error.what());
        }
    }
    state.Refresh();
    return opened;
}

void Log::Flush() {
    LogState& state = State();
    state.logger->flush();
    // The first failure was told when it happened; the count covers the rest.
    const size_t failures = state.sinkFailures.load();
    // At least 1 is subtracted for the failure the handler printed itself. Five failures at the
    // first Flush report 4; if the total is 8 at the next, it reports 3. With no failures the
    // subtraction wraps around, which the test of failures > 1 keeps from being printed.
    const size_t untold = failures - std::max<size_t>(state.sinkFailuresTold, 1);
    if (failures > 1 && untold > 0) {
        std::fprintf(stderr, "plateful: writing the log failed again %zu times\n", untold);
    }
    state.sinkFailuresTold = failures;
}

LogCapture::LogCapture() {
    LogState& state = State();
    state.captures.push_back(this);
    // Opens the gate to trace; the destructor's Refresh closes it again once the last capture is
    // gone.
    state.Refresh();
}

LogCapture::~LogCapture() {
    LogState& state = State();
    auto& captures = state.captures;
    // Removed by address, so captures may end in any order.
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
    state.Refresh();
}

bool LogCapture::Contains(std::string_view fragment) const {
    return Count(fragment) > 0;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const LogEntry& entry) {
        return entry.level == level && entry.text.find(fragment) != std::string::npos;
    });
}

// Counts lines, not occurrences: a line holding the fragment twice counts once. Matching is
// case-sensitive and sees the bare text, without tag or level.
size_t LogCapture::Count(std::string_view fragment) const {
    return static_cast<size_t>(std::count_if(m_entries.begin(), m_entries.end(), [&](const LogEntry& entry) {
        return entry.text.find(fragment) != std::string::npos;
    }));
}

}  // namespace platform
