#include "platform/core/Log.hpp"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>

namespace platform {
namespace {

struct LogState {
    std::shared_ptr<spdlog::logger> logger;
    std::shared_ptr<spdlog::sinks::sink> fileSink;
    std::vector<LogCapture*> captures;

    LogState() {
        auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        logger = std::make_shared<spdlog::logger>("plateful", console);
        logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        logger->set_level(spdlog::level::info);
        logger->flush_on(spdlog::level::warn);
    }
};

LogState& State() {
    static LogState state;
    return state;
}

void Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    for (LogCapture* capture : state.captures) {
        capture->Record(level, text);
    }
    switch (level) {
        case LogLevel::Info:
            state.logger->info(text);
            break;
        case LogLevel::Warning:
            state.logger->warn(text);
            break;
        case LogLevel::Error:
            state.logger->error(text);
            break;
    }
}

}  // namespace

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

bool Log::SetLevel(std::string_view name) {
    static constexpr std::pair<std::string_view, spdlog::level::level_enum> kLevels[] = {
        {"trace", spdlog::level::trace},  {"debug", spdlog::level::debug}, {"info", spdlog::level::info},
        {"warning", spdlog::level::warn}, {"warn", spdlog::level::warn},   {"error", spdlog::level::err},
        {"off", spdlog::level::off},
    };
    for (const auto& [levelName, level] : kLevels) {
        if (levelName == name) {
            State().logger->set_level(level);
            return true;
        }
    }
    return false;
}

void Log::SetFile(const std::string& path) {
    LogState& state = State();
    auto& sinks = state.logger->sinks();
    if (state.fileSink) {
        sinks.erase(std::remove(sinks.begin(), sinks.end(), state.fileSink), sinks.end());
        state.fileSink.reset();
    }
    if (!path.empty()) {
        state.fileSink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, false);
        sinks.push_back(state.fileSink);
    }
}

LogCapture::LogCapture() {
    State().captures.push_back(this);
}

LogCapture::~LogCapture() {
    auto& captures = State().captures;
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

bool LogCapture::Contains(std::string_view fragment) const {
    return Count(fragment) > 0;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const LogEntry& entry) {
        return entry.level == level && entry.text.find(fragment) != std::string::npos;
    });
}

size_t LogCapture::Count(std::string_view fragment) const {
    return static_cast<size_t>(std::count_if(m_entries.begin(), m_entries.end(), [&](const LogEntry& entry) {
        return entry.text.find(fragment) != std::string::npos;
    }));
}

}  // namespace platform
