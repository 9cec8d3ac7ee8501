// Overlap tests between world boxes and spheres, including turned boxes that only an edge-by-edge axis
// separates, and the same tests on colliders placed by transforms.
#include "platform/physics/Intersect.hpp"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <string>

#include "platform/core/Scene.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/SphereCollider.hpp"

using platform::WorldBox;
using platform::WorldSphere;

namespace {

// Distance from the centre of a cube with half size 1 to the middle of one of its edges.
const float kRoot2 = std::sqrt(2.0f);

// Takes the half size, so Cube(center, 1) is 2 wide and spans center - 1 to center + 1. The
// identity matrix leaves its axes along the world's.
WorldBox Cube(glm::vec3 center, float half) {
    return {center, glm::mat3(1.0f), glm::vec3(half)};
}

// The columns of the matrix are the box's own axes in world space, and half is measured along
// those.
WorldBox TurnedAboutY(glm::vec3 center, glm::vec3 half, float degrees) {
    return {center, glm::mat3_cast(glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f))), half};
}

// A thin rod crossing over the top-front edge of the unit cube (the edge along x at y = z = 1), `gap`
// beyond it along the edge's outward diagonal, and twisted so that none of its faces is parallel to that
// diagonal: only the cross product of the two edge directions can separate the pair.
WorldBox RodOverEdge(float gap) {
    glm::vec3 diagonal = glm::vec3(0.0f, 1.0f, 1.0f) / kRoot2;
    glm::vec3 along = glm::vec3(0.0f, 1.0f, -1.0f) / kRoot2;
    // Halfway between the edge direction and the diagonal. The third axis then leans just as far,
    // so both thin sides reach towards the edge: 2 * 0.05 / sqrt(2) = 0.071 in all. A gap of 0.1
    // therefore clears the edge and a gap of 0.04 does not.
    glm::vec3 across = (glm::vec3(1.0f, 0.0f, 0.0f) + diagonal) / kRoot2;
    glm::mat3 axes(along, across, glm::cross(along, across));
    // The edge is kRoot2 from the cube's centre along the diagonal, so the rod's centre line sits
    // exactly gap beyond it.
    return {diagonal * (kRoot2 + gap), axes, {2.0f, 0.05f, 0.05f}};
}

struct OverlapCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table can capture nothing and must build
    // their shapes themselves.
    bool (*test)();
    bool overlap;
};

class ShapeOverlaps : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(ShapeOverlaps, MatchTheGeometry) {
    EXPECT_EQ(GetParam().test(), GetParam().overlap);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShapeOverlaps,
    ::testing::Values(
        OverlapCase{"BoxesSharingSpace",
                    [] {
                        // The centres are 1.5 and 0.5 apart, less than the 1 + 1 that separation
                        // on an axis takes.
                        return Overlaps(Cube({0, 0, 0}, 1), Cube({1.5f, 0.5f, 0}, 1));
                    },
                    true},
        OverlapCase{"BoxesApartOnOneAxis",
                    [] {
                        return Overlaps(Cube({0, 0, 0}, 1), Cube({0, 0, 2.01f}, 1));
                    },
                    false},
        OverlapCase{"BoxesTouchingFaces",
                    [] {
                        // Exactly 2 apart: shared faces count as overlap.
                        return Overlaps(Cube({0, 0, 0}, 1), Cube({2, 0, 0}, 1));
                    },
                    true},
        OverlapCase{
            "TurnedBoxClearOfANeighboursCorner",
            [] {
                // The turned box reaches 0.707 along x and the cube starts at 0.7, so the world
                // axes do not separate them. Along the turned box's own diagonal axis the cube's
                // corner (0.7, 0.1) lies at 0.8 / sqrt(2) = 0.566, beyond the half size of 0.5.
                return Overlaps(TurnedAboutY({0, 0, 0}, glm::vec3(0.5f), 45), Cube({1.2f, 0, 0.6f}, 0.5f));
            },
            false},
        OverlapCase{
            "TurnedBoxCuttingANeighboursCorner",
            [] {
                // The point (0.5, 0, 0) belongs to both: it is on the cube's near face and within
                // 0.707 of the turned box's centre along x.
                return Overlaps(TurnedAboutY({0, 0, 0}, glm::vec3(0.5f), 45), Cube({1.0f, 0, 0.2f}, 0.5f));
            },
            true},
        OverlapCase{"RodJustOverAnEdge",
                    [] {
                        return Overlaps(Cube({0, 0, 0}, 1), RodOverEdge(0.1f));
                    },
                    false},
        OverlapCase{"RodJustOverAnEdgeReversed",
                    [] {
                        // The same pair swapped, since the answer must not depend on which box
                        // supplies the first edge direction.
                        return Overlaps(RodOverEdge(0.1f), Cube({0, 0, 0}, 1));
                    },
                    false},
        OverlapCase{"RodCuttingAnEdge",
                    [] {
                        return Overlaps(Cube({0, 0, 0}, 1), RodOverEdge(0.04f));
                    },
                    true},
        OverlapCase{"SpheresSharingSpace",
                    [] {
                        return Overlaps(WorldSphere{{0, 0, 0}, 1}, WorldSphere{{1.9f, 0, 0}, 1});
                    },
                    true},
        OverlapCase{"SpheresApart",
                    [] {
                        // The distance is sqrt(1 + 3.24) = 2.06, just over the two radii, though
                        // neither axis alone shows a gap of 2.
                        return Overlaps(WorldSphere{{0, 0, 0}, 1}, WorldSphere{{1, 1.8f, 0}, 1});
                    },
                    false},
        OverlapCase{"SphereOffABoxCorner",
                    [] {
                        // The nearest box point is the corner (1, 1, 1), at 0.3 * sqrt(3) = 0.52
                        // from the centre. In the next case it is 0.25 * sqrt(3) = 0.43, inside
                        // the radius.
                        return Overlaps(Cube({0, 0, 0}, 1), WorldSphere{{1.3f, 1.3f, 1.3f}, 0.5f});
                    },
                    false},
        OverlapCase{"SphereOnABoxCorner",
                    [] {
                        return Overlaps(Cube({0, 0, 0}, 1), WorldSphere{{1.25f, 1.25f, 1.25f}, 0.5f});
                    },
                    true},
        OverlapCase{"SphereInsideABox",
                    [] {
                        // The sphere touches no face, so this holds only if the box counts as
                        // solid.
                        return Overlaps(Cube({0, 0, 0}, 3), WorldSphere{{1, 0, 0}, 0.2f});
                    },
                    true},
        OverlapCase{"SphereBesideATurnedBox",
                    [] {
                        // The turn puts the long side along z and leaves the box reaching x = 0.5,
                        // while the sphere starts at 1.1. Unturned, the box would reach x = 2 and
                        // hit.
                        return Overlaps(TurnedAboutY({0, 0, 0}, {2, 0.5f, 0.5f}, 90),
                                        WorldSphere{{1.5f, 0, 0}, 0.4f});
                    },
                    false}),
    [](const ::testing::TestParamInfo<OverlapCase>& param) { return std::string(param.param.name); });

TEST(ColliderOverlap, UsesEachCollidersWorldShapeInEitherOrder) {
    platform::Scene scene;
    platform::GameObject& boxObject = scene.CreateObject("Box");
    boxObject.transform().SetLocalScale({4.0f, 1.0f, 1.0f});
    auto& box = boxObject.AddComponent<platform::BoxCollider>();
    platform::GameObject& ballObject = scene.CreateObject("Ball");
    auto& ball = ballObject.AddComponent<platform::SphereCollider>();
    ballObject.transform().SetPosition({2.3f, 0.0f, 0.0f});
    EXPECT_TRUE(platform::Physics::Overlap(box, ball)) << "the box is 4 wide, the ball reaches x = 1.8";
    EXPECT_TRUE(platform::Physics::Overlap(ball, box));
    // No physics step runs between the turn and the query, so Overlap has to read the current
    // transform.
    boxObject.transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    EXPECT_FALSE(platform::Physics::Overlap(box, ball)) << "turned, the box is only 1 wide along x";
    EXPECT_FALSE(platform::Physics::Overlap(ball, box));
    auto& other = scene.CreateObject("Other").AddComponent<platform::BoxCollider>();
    // Both boxes are centred on the origin, so they overlap however the first is turned.
    EXPECT_TRUE(platform::Physics::Overlap(box, other));
}

}  // namespace
