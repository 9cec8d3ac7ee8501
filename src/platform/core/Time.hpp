// Frame time and the wall clock. The backend advances it once per frame; game code only reads it.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

namespace platform {

// Where "now" comes from. Tests install a fixed or stepping clock to set the date.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since the Unix epoch, UTC.
    virtual std::chrono::system_clock::time_point NowUtc() const = 0;
    // Offset of local time from UTC at that moment, in seconds.
    virtual std::chrono::seconds LocalOffset(std::chrono::system_clock::time_point at) const = 0;
};

class SystemClock final : public Clock {
public:
    std::chrono::system_clock::time_point NowUtc() const override;
    std::chrono::seconds LocalOffset(std::chrono::system_clock::time_point at) const override;
};

// A clock that stands still until a test moves it.
class ManualClock final : public Clock {
public:
    explicit ManualClock(std::chrono::system_clock::time_point now, std::chrono::seconds offset = {})
        : m_now(now), m_offset(offset) {}
    std::chrono::system_clock::time_point NowUtc() const override { return m_now; }
    std::chrono::seconds LocalOffset(std::chrono::system_clock::time_point) const override {
        return m_offset;
    }
    void Set(std::chrono::system_clock::time_point now) { m_now = now; }
    void Advance(std::chrono::seconds by) { m_now += by; }

private:
    std::chrono::system_clock::time_point m_now;
    std::chrono::seconds m_offset;
};

class Time {
public:
    // Scaled seconds of the current frame (0 while paused by a time scale of 0). The scale is the one in
    // force when the frame began: a change made during a frame counts from the next one, so DeltaTime and
    // TimeSinceStart always agree.
    static float DeltaTime() { return s_delta * s_frameScale; }
    // Real seconds of the current frame, ignoring the time scale.
    static float UnscaledDeltaTime() { return s_delta; }
    static float TimeScale() { return s_timeScale; }
    static void SetTimeScale(float scale) { s_timeScale = scale < 0.0f ? 0.0f : scale; }
    // Scaled seconds since start-up, and real ones.
    static double TimeSinceStart() { return s_time; }
    static double UnscaledTimeSinceStart() { return s_unscaledTime; }
    static int64_t FrameCount() { return s_frameCount; }

    // Called by the backend at the start of each frame with the real frame duration.
    static void BeginFrame(float unscaledDelta);
    // Back to start-up values (tests).
    static void Reset();

    static const Clock& GetClock();
    // Install a clock (nullptr restores the system clock). Time owns it.
    static void SetClock(std::unique_ptr<Clock> clock);
    static std::chrono::system_clock::time_point NowUtc() { return GetClock().NowUtc(); }
    static std::chrono::system_clock::time_point NowLocal();

private:
    static inline float s_delta = 0.0f;
    static inline float s_timeScale = 1.0f;
    static inline float s_frameScale = 1.0f;
    static inline double s_time = 0.0;
    static inline double s_unscaledTime = 0.0;
    static inline int64_t s_frameCount = 0;
};

}  // namespace platform
