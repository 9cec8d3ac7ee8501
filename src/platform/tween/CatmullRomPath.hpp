// A Catmull-Rom curve through a list of 3D points, walked at constant speed by distance along it.
#pragma once

#include <glm/vec3.hpp>

#include <cstddef>
#include <vector>

namespace platform {

// The curve passes through every point, in order; the first and last points serve as their own outer
// control points. `resolution` is the number of samples per segment of the length table: higher is
// closer to true constant speed. Build reuses the storage of earlier builds.
class CatmullRomPath {
public:
    void Build(const std::vector<glm::vec3>& points, int resolution);
    // Makes room for a later Build of that many points, so the Build itself does not allocate.
    void Reserve(size_t points, int resolution);

    [[nodiscard]] float Length() const { return m_lengths.empty() ? 0.0f : m_lengths.back(); }
    // The point at that distance from the start along the curve (clamped to the ends).
    [[nodiscard]] glm::vec3 PointAtDistance(float distance) const;
    // The point at that share of the length (0 = start, 1 = end).
    [[nodiscard]] glm::vec3 PointAt(float fraction) const { return PointAtDistance(fraction * Length()); }
    [[nodiscard]] size_t SegmentCount() const { return m_points.size() < 2 ? 0 : m_points.size() - 1; }

private:
    [[nodiscard]] glm::vec3 Evaluate(size_t segment, float u) const;

    std::vector<glm::vec3> m_points;
    // Length from the start to each sample; sample i lies at segment i / resolution, u = (i % resolution) /
    // resolution.
    std::vector<float> m_lengths;
    int m_resolution = 1;
};

}  // namespace platform
