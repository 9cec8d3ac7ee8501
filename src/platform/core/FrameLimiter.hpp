// FrameLimiter: paces frames to a fixed rate on the steady clock.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace platform {

// Frame n is due at start + n * period. Wait() sleeps to the next deadline (the last fraction of a
// millisecond is spun, since a sleep wakes late by about that much) and moves the deadline on by one
// period. A frame that ends after its deadline does not start a burst of short frames to catch up: the
// periods it missed are skipped and it waits for the next deadline still ahead, so frames stay on the
// rhythm of the period. Only a frame less than a tenth of a period late goes on at once (its successor
// then has that much less time). A rate of 0 never waits.
class FrameLimiter {
public:
    using Clock = std::chrono::steady_clock;
    // Where time comes from and how it is waited out; tests drive a simulated clock through these.
    struct Source {
        std::function<Clock::time_point()> now;
        std::function<void(Clock::time_point)> sleepUntil;
    };

    explicit FrameLimiter(double fps = 0.0);
    FrameLimiter(double fps, Source source);

    // Frames per second; 0 (or below) is uncapped. A new rate starts a new rhythm at the next Wait.
    void SetFps(double fps);
    [[nodiscard]] double Fps() const { return m_fps; }
    [[nodiscard]] Clock::duration Period() const { return m_period; }

    // At the end of a frame: waits until the next frame is due.
    void Wait();
    // Periods skipped so far because a frame ran past its deadline.
    [[nodiscard]] int64_t SkippedPeriods() const { return m_skipped; }

    // How much before a deadline the sleep stops and the spin begins.
    static constexpr Clock::duration kSpin = std::chrono::microseconds(500);

private:
    double m_fps = 0.0;
    Clock::duration m_period{};
    Clock::time_point m_deadline{};
    bool m_started = false;
    int64_t m_skipped = 0;
    Source m_source;
};

}  // namespace platform
