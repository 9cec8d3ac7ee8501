// Catmull-Rom paths: through the points, constant speed along them, and the path tween's start point.
#include "platform/tween/CatmullRomPath.hpp"

#include "platform/core/Time.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/tween/TweenManager.hpp"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include "TweenFixture.hpp"

#include <algorithm>
#include <utility>
#include <vector>

using platform::CatmullRomPath;

namespace {

// Smallest distance from the point to 2001 evenly spaced samples of the path. It can only come out
// too large, by up to about half a sample step, so callers need a tolerance wider than that.
float NearestDistance(const CatmullRomPath& path, const glm::vec3& point) {
    float best = 1e9f;
    for (int i = 0; i <= 2000; ++i) {
        best = std::min(best, glm::distance(path.PointAt(static_cast<float>(i) / 2000.0f), point));
    }
    return best;
}

TEST(TweenCatmullRomPath, PassesThroughEveryPointFromFirstToLast) {
    const std::vector<glm::vec3> points{{0, 0, 0}, {1, 1, 0}, {2, 0, 1}, {4, 2, -1}};
    CatmullRomPath path;
    path.Build(points, 10);
    // Four points make three segments, one between each pair of neighbours.
    EXPECT_EQ(path.SegmentCount(), 3u);
    // Compared without a tolerance: the ends must be the given points exactly, so that an object
    // finishes precisely on its target.
    EXPECT_EQ(path.PointAt(0.0f), points.front());
    EXPECT_EQ(path.PointAt(1.0f), points.back());
    for (const glm::vec3& point : points) {
        EXPECT_LT(NearestDistance(path, point), 0.01f);
    }
    float chord = 0.0f;
    for (size_t i = 1; i < points.size(); ++i) {
        chord += glm::distance(points[i - 1], points[i]);
    }
    EXPECT_GT(path.Length(), chord);  // a curve through the points is longer than the straight chords
}

TEST(TweenCatmullRomPath, EqualDistancesTakeEqualShares) {
    CatmullRomPath line;
    // The gaps are 1 and 3, so the middle point lies a quarter of the way along. Sharing time
    // equally between segments would reach x = 1 at 0.5 instead of 0.25.
    line.Build({{0, 0, 0}, {1, 0, 0}, {4, 0, 0}}, 10);
    EXPECT_NEAR(line.Length(), 4.0f, 1e-4f);
    EXPECT_NEAR(line.PointAt(0.25f).x, 1.0f, 0.01f);
    EXPECT_NEAR(line.PointAt(0.75f).x, 3.0f, 0.01f);

    // Along a bend the steps stay within a few percent of each other, closer with a finer length table.
    for (const auto& [resolution, spread] : {std::pair{10, 0.05f}, std::pair{50, 0.01f}}) {
        CatmullRomPath arc;
        arc.Build({{0, 0, 0}, {1, 0.6f, 0}, {2, 0, 0}}, resolution);
        std::vector<float> steps;
        glm::vec3 previous = arc.PointAt(0.0f);
        for (int i = 1; i <= 20; ++i) {
            const glm::vec3 point = arc.PointAt(static_cast<float>(i) / 20.0f);
            // Twenty equal shares of the path should give steps of nearly equal length; unequal
            // ones would show as a change of speed.
            steps.push_back(glm::distance(previous, point));
            previous = point;
        }
        const auto [shortest, longest] = std::minmax_element(steps.begin(), steps.end());
        // The allowed spread is relative to the longest step: 5 percent at resolution 10, 1
        // percent at 50.
        EXPECT_LT(*longest - *shortest, spread * *longest) << "resolution " << resolution;
    }

    CatmullRomPath single;
    // One point has no segment and no length, so a share of the length must not lead to a division
    // by zero; the point itself comes back.
    single.Build({{3, 2, 1}}, 10);
    EXPECT_EQ(single.Length(), 0.0f);
    EXPECT_EQ(single.PointAt(0.5f), glm::vec3(3, 2, 1));
}

class TweenPathTest : public TweenFixture {
protected:
    void Frame(float dt) { StepTweens(dt); }
    // The tweens reach this member through a captured this. The fixture's TearDown kills them
    // before the member is destroyed.
    glm::vec3 position{0.0f};
};

TEST_F(TweenPathTest, StartsWhereTheObjectIsAndEndsOnTheLastWaypoint) {
    position = glm::vec3(0, 0, 0);
    const glm::vec3 target(2, 0, 0);
    // The first waypoint equals the current position, so the path runs (0,0,0), (1,0.6,0),
    // (2,0,0). With a linear ease, half the time is half the length.
    platform::Tween tween =
        platform::TweenPath([this] { return position; }, [this](const glm::vec3& p) { position = p; },
                            {position, (position + target) / 2.0f + glm::vec3(0, 0.6f, 0), target}, 1.0f, 10)
            .SetEase(platform::Ease::Linear);
    Frame(0.5f);
    EXPECT_NEAR(position.x, 1.0f, 0.02f);  // symmetric arc: halfway along it is its top
    EXPECT_NEAR(position.y, 0.6f, 0.02f);
    Frame(0.5f);
    EXPECT_EQ(position, target);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenPathTest, SpeedBasedPathUsesTheCurveLength) {
    position = glm::vec3(1, 0, 0);
    // With SetSpeedBased the 2.0 is units per second, not seconds. The waypoints leave out the
    // start at x = 1, which the path takes from the getter: 1 to 3 to 5 is 4 units, hence 2
    // seconds.
    platform::Tween tween =
        platform::TweenPath([this] { return position; }, [this](const glm::vec3& p) { position = p; },
                            {{3, 0, 0}, {5, 0, 0}}, 2.0f)
            .SetSpeedBased()
            .SetEase(platform::Ease::Linear);
    Frame(1.0f);
    EXPECT_NEAR(tween.Duration(), 2.0f, 1e-4f);
    // One second at speed 2 covers 2 units from x = 1. Were the start not part of the path, it
    // would be only 2 units long and already finished.
    EXPECT_NEAR(position.x, 3.0f, 0.02f);
}

}  // namespace
