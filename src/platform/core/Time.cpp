/*
 * Accumulates frame time from real frame durations and answers wall-clock queries through a
 * replaceable clock. BeginFrame fixes the frame's time scale before adding to the totals, so reads
 * within a frame agree with them. The clock slot is never null: it starts with a system clock, and
 * SetClock puts one back when given nothing.
 */
#include "platform/core/Time.hpp"

#include <ctime>

namespace platform {
namespace {
std::unique_ptr<Clock>& ClockSlot() {
    static std::unique_ptr<Clock> clock = std::make_unique<SystemClock>();
    return clock;
}
}  // namespace

std::chrono::system_clock::time_point SystemClock::NowUtc() const {
    return std::chrono::system_clock::now();
}

std::chrono::seconds SystemClock::LocalOffset(std::chrono::system_clock::time_point at) const {
    std::time_t t = std::chrono::system_clock::to_time_t(at);
    // tm_gmtoff is the number of seconds east of UTC, including daylight saving in force at that
    // moment.
    std::tm local{};
    localtime_r(&t, &local);
    return std::chrono::seconds(local.tm_gmtoff);
}

void Time::BeginFrame(float unscaledDelta) {
    s_delta = unscaledDelta < 0.0f ? 0.0f : unscaledDelta;
    s_frameScale = s_timeScale;
    s_time += static_cast<double>(s_delta * s_frameScale);
    s_unscaledTime += static_cast<double>(s_delta);
    ++s_frameCount;
}

void Time::Reset() {
    s_delta = 0.0f;
    s_timeScale = 1.0f;
    s_frameScale = 1.0f;
    s_time = 0.0;
    s_unscaledTime = 0.0;
    s_frameCount = 0;
}

const Clock& Time::GetClock() {
    return *ClockSlot();
}

void Time::SetClock(std::unique_ptr<Clock> clock) {
    ClockSlot() = clock ? std::move(clock) : std::make_unique<SystemClock>();
}

std::chrono::system_clock::time_point Time::NowLocal() {
    auto now = NowUtc();
    return now + GetClock().LocalOffset(now);
}

}  // namespace platform
