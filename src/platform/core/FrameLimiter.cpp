// FrameLimiter: sleep to a fixed deadline, spin the last moment, skip missed periods.
#include "platform/core/FrameLimiter.hpp"

#include <thread>

namespace platform {
namespace {

FrameLimiter::Source RealSource() {
    return {[] { return FrameLimiter::Clock::now(); },
            [](FrameLimiter::Clock::time_point until) {
                // Sleep most of the way, then spin: a sleep may wake a fraction of a millisecond late.
                const FrameLimiter::Clock::time_point wake = until - FrameLimiter::kSpin;
                if (FrameLimiter::Clock::now() < wake) {
                    std::this_thread::sleep_until(wake);
                }
                while (FrameLimiter::Clock::now() < until) {
                    std::this_thread::yield();
                }
            }};
}

}  // namespace

FrameLimiter::FrameLimiter(double fps) : FrameLimiter(fps, RealSource()) {}

FrameLimiter::FrameLimiter(double fps, Source source) : m_source(std::move(source)) {
    SetFps(fps);
}

void FrameLimiter::SetFps(double fps) {
    m_fps = fps > 0.0 ? fps : 0.0;
    m_period = m_fps > 0.0
                   ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / m_fps))
                   : Clock::duration{};
    m_started = false;
}

void FrameLimiter::Wait() {
    if (m_fps <= 0.0 || m_period.count() <= 0) {
        return;
    }
    const Clock::time_point now = m_source.now();
    if (!m_started) {
        // The first frame sets the rhythm: the next one is due a period after it ended.
        m_started = true;
        m_deadline = now + m_period;
    } else if (now >= m_deadline + m_period / 10) {
        // Late: the missed deadlines are dropped, never made up for with short frames.
        const auto missed = (now - m_deadline) / m_period + 1;
        m_skipped += missed;
        m_deadline += missed * m_period;
    }
    // A frame only a little late (under a tenth of a period) starts the next one at once, on the rhythm.
    if (now < m_deadline) {
        m_source.sleepUntil(m_deadline);
    }
    m_deadline += m_period;
}

}  // namespace platform
