// FrameStats: frame intervals, the work time of each frame and draw calls, summed up at the end of a run.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Milliseconds of one measured series.
struct FrameSeries {
    double median = 0.0;
    double p95 = 0.0;
    double p99 = 0.0;
    double max = 0.0;
};

struct FrameSummary {
    int64_t frames = 0;
    // Frames per second over the whole run (frames after the first, by the time from first to last start).
    double fps = 0.0;
    // From the start of one frame to the start of the next.
    FrameSeries interval;
    // From the start of a frame until it is presented and the wait for the next one begins.
    FrameSeries work;
    double drawCallsPerFrame = 0.0;
};

class FrameStats {
public:
    using Clock = std::chrono::steady_clock;

    FrameStats();
    // One frame: when it started, when its work (including presenting) was done, and its draw calls.
    void Record(Clock::time_point start, Clock::time_point workDone, int drawCalls);
    [[nodiscard]] FrameSummary Summarise() const;
    // "frame stats: 600 frames, 59.9 fps; interval ms median 16.67 p95 16.91 p99 17.30 max 18.02; cpu ms
    // median 2.10 p95 3.00 p99 3.50 max 9.80; 41.0 draw calls a frame"
    [[nodiscard]] std::string Line() const;

private:
    std::vector<float> m_intervals;
    std::vector<float> m_work;
    int64_t m_drawCalls = 0;
    int64_t m_frames = 0;
    Clock::time_point m_first{};
    Clock::time_point m_last{};
};

}  // namespace platform
