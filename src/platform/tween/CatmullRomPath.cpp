// Catmull-Rom evaluation and the arc-length table behind constant-speed motion.
#include "platform/tween/CatmullRomPath.hpp"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cassert>

namespace platform {

// Turns control points into a table of running lengths, then uses it to convert a distance into a
// position on the curve. Build must come first: it copies the points and samples each segment
// through Evaluate, adding up the straight distances between samples. PointAtDistance searches
// that table for the segment and local parameter, and calls Evaluate again for the exact point.
// With fewer than two points the table stays empty and the length is 0.
void CatmullRomPath::Build(const std::vector<glm::vec3>& points, int resolution) {
    assert(!points.empty() && "a Catmull-Rom path needs at least one point");
    m_points.assign(points.begin(), points.end());
    // At least one sample per segment, since the resolution is used as a divisor here and in
    // PointAtDistance.
    m_resolution = std::max(resolution, 1);
    m_lengths.clear();
    if (m_points.size() < 2) {
        return;
    }
    const size_t samples = SegmentCount() * static_cast<size_t>(m_resolution);
    m_lengths.reserve(samples + 1);
    m_lengths.push_back(0.0f);
    glm::vec3 previous = m_points.front();
    for (size_t i = 1; i <= samples; ++i) {
        // Using i - 1 makes a sample on a boundary the end of its segment rather than the start of
        // the next. With 3 points and resolution 4, sample 4 is segment 0 at u = 1, sample 5 is
        // segment 1 at u = 0.25, and sample 8 stays in segment 1.
        const size_t segment = std::min((i - 1) / static_cast<size_t>(m_resolution), SegmentCount() - 1);
        const float u = static_cast<float>(i - segment * static_cast<size_t>(m_resolution)) /
                        static_cast<float>(m_resolution);
        const glm::vec3 point = Evaluate(segment, u);
        m_lengths.push_back(m_lengths.back() + glm::distance(previous, point));
        previous = point;
    }
}

void CatmullRomPath::Reserve(size_t points, int resolution) {
    m_points.reserve(points);
    // The test keeps the unsigned subtraction from wrapping when points is 0. The extra entry
    // reserved below is the leading zero length.
    const size_t segments = points < 2 ? 0 : points - 1;
    m_lengths.reserve(segments * static_cast<size_t>(std::max(resolution, 1)) + 1);
}

glm::vec3 CatmullRomPath::PointAtDistance(float distance) const {
    // One point, or points that all coincide, leave nothing to walk along, so the last point is
    // the answer for every distance.
    if (m_points.size() < 2 || Length() <= 0.0f) {
        return m_points.empty() ? glm::vec3(0.0f) : m_points.back();
    }
    if (distance <= 0.0f) {
        return m_points.front();
    }
    if (distance >= Length()) {
        return m_points.back();
    }
    // First sample at or beyond the distance; the wanted point lies between it and the one before.
    const auto after = std::lower_bound(m_lengths.begin(), m_lengths.end(), distance);
    // At least 1, because the first entry is 0 and the distance is above 0 here. With lengths 0,
    // 1, 3, resolution 2 and distance 2, i is 2, within is 0.5 and sample is 1.5, which gives
    // segment 0 at u = 0.75.
    const size_t i = static_cast<size_t>(after - m_lengths.begin());
    const float span = m_lengths[i] - m_lengths[i - 1];
    const float within = span > 0.0f ? (distance - m_lengths[i - 1]) / span : 0.0f;
    const float sample = static_cast<float>(i - 1) + within;
    const size_t segment =
        std::min(static_cast<size_t>(sample) / static_cast<size_t>(m_resolution), SegmentCount() - 1);
    const float u = (sample - static_cast<float>(segment * static_cast<size_t>(m_resolution))) /
                    static_cast<float>(m_resolution);
    return Evaluate(segment, u);
}

glm::vec3 CatmullRomPath::Evaluate(size_t segment, float u) const {
    const glm::vec3& p1 = m_points[segment];
    const glm::vec3& p2 = m_points[segment + 1];
    // An end segment has no outer neighbour, so its own end point is used twice. The polynomial
    // gives p1 at u = 0 and p2 at u = 1, so neighbouring segments join.
    const glm::vec3& p0 = segment == 0 ? p1 : m_points[segment - 1];
    const glm::vec3& p3 = segment + 2 < m_points.size() ? m_points[segment + 2] : p2;
    const float u2 = u * u;
    const float u3 = u2 * u;
    return 0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

}  // namespace platform
