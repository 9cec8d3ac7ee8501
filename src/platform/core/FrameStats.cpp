// FrameStats: percentiles of the frame intervals and work times.
#include "platform/core/FrameStats.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace platform {
namespace {

// Keeps fractions of a millisecond: the duration is converted to double, not truncated to whole
// units.
double Ms(FrameStats::Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Nearest-rank percentiles of a copy of the values.
FrameSeries SeriesOf(std::vector<float> values) {
    FrameSeries series;
    if (values.empty()) {
        return series;
    }
    // Sorting touches only this by-value copy; the recorded series stay in frame order.
    std::sort(values.begin(), values.end());
    auto at = [&](double fraction) {
        // Adding 0.5 before the cast rounds to the nearest index. With 10 values, p95 is 0.95 * 9
        // + 0.5 = 9.05, index 9, the largest.
        const auto index = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
        return static_cast<double>(values[std::min(index, values.size() - 1)]);
    };
    series.median = at(0.5);
    series.p95 = at(0.95);
    series.p99 = at(0.99);
    series.max = static_cast<double>(values.back());
    return series;
}

}  // namespace

FrameStats::FrameStats() {
    // An hour at 60 fps before the first reallocation.
    m_intervals.reserve(216000);
    m_work.reserve(216000);
}

void FrameStats::Record(Clock::time_point start, Clock::time_point workDone, int drawCalls) {
    // An interval runs from start to start, so the first frame has none and m_intervals stays one
    // entry shorter than m_work.
    if (m_frames > 0) {
        m_intervals.push_back(static_cast<float>(Ms(start - m_last)));
    } else {
        m_first = start;
    }
    m_last = start;
    m_work.push_back(static_cast<float>(Ms(workDone - start)));
    m_drawCalls += drawCalls;
    ++m_frames;
}

FrameSummary FrameStats::Summarise() const {
    FrameSummary summary;
    summary.frames = m_frames;
    const double span = Ms(m_last - m_first);
    // N frames span N - 1 intervals: 61 frames whose starts lie 1000 ms apart from first to last
    // give 60 fps. One frame, or a zero span, gives 0 and avoids the division.
    summary.fps = m_frames > 1 && span > 0.0 ? static_cast<double>(m_frames - 1) * 1000.0 / span : 0.0;
    summary.interval = SeriesOf(m_intervals);
    summary.work = SeriesOf(m_work);
    summary.drawCallsPerFrame =
        m_frames > 0 ? static_cast<double>(m_drawCalls) / static_cast<double>(m_frames) : 0.0;
    return summary;
}

// Each call copies and sorts both whole series, so its cost grows with the frames recorded.
std::string FrameStats::Line() const {
    const FrameSummary s = Summarise();
    return fmt::format(
        "frame stats: {} frames, {:.1f} fps; interval ms median {:.2f} p95 {:.2f} p99 {:.2f} max {:.2f}; "
        "cpu ms median {:.2f} p95 {:.2f} p99 {:.2f} max {:.2f}; {:.1f} draw calls a frame",
        s.frames, s.fps, s.interval.median, s.interval.p95, s.interval.p99, s.interval.max, s.work.median,
        s.work.p95, s.work.p99, s.work.max, s.drawCallsPerFrame);
}

}  // namespace platform
