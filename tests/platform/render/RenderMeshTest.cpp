// Generated meshes: every kind is closed the right way round (outward winding and normals), sized as its
// spec says, and its uvs and indices are in range.
#include "platform/render/Mesh.hpp"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <string>
#include <tuple>

namespace {

using platform::MeshKind;
using platform::MeshSpec;

struct MeshCase {
    const char* name;
    MeshSpec spec;
    glm::vec3 boundsMin;
    glm::vec3 boundsMax;
};

MeshSpec Spec(MeshKind kind, glm::vec3 size, float radius = 0.5f, float height = 1.0f, float bevel = 0.0f,
              float tube = 0.15f, int segments = 24) {
    MeshSpec spec;
    spec.kind = kind;
    spec.size = size;
    spec.radius = radius;
    spec.height = height;
    spec.bevel = bevel;
    spec.tube = tube;
    spec.segments = segments;
    return spec;
}

class MeshKinds : public ::testing::TestWithParam<std::tuple<MeshCase, int>> {};

// Built at the spec's own detail (0) or at the coarsest an object far away gets (1: one division a corner).
TEST_P(MeshKinds, IsClosedOutwardAndSizedBySpec) {
    const MeshCase& c = std::get<0>(GetParam());
    platform::MeshDetail detail =
        std::get<1>(GetParam()) == 0 ? platform::FullDetail(c.spec) : platform::DetailOnScreen(c.spec, 0.01f);
    platform::MeshData mesh = platform::BuildMesh(c.spec, detail);
    ASSERT_FALSE(mesh.vertices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    // Coarse round kinds may fall a little inside their true bounds (chords); never outside.
    for (int axis = 0; axis < 3; ++axis) {
        float slack = std::get<1>(GetParam()) == 0 ? 1e-3f : 0.15f * (c.boundsMax[axis] - c.boundsMin[axis]);
        EXPECT_NEAR(mesh.boundsMin[axis], c.boundsMin[axis], slack) << "axis " << axis;
        EXPECT_NEAR(mesh.boundsMax[axis], c.boundsMax[axis], slack) << "axis " << axis;
        EXPECT_GE(mesh.boundsMin[axis], c.boundsMin[axis] - 1e-3f) << "axis " << axis;
        EXPECT_LE(mesh.boundsMax[axis], c.boundsMax[axis] + 1e-3f) << "axis " << axis;
    }
    for (const platform::MeshVertex& vertex : mesh.vertices) {
        EXPECT_NEAR(glm::length(vertex.normal), 1.0f, 1e-4f);
        EXPECT_GE(vertex.uv.x, -1e-6f);
        EXPECT_LE(vertex.uv.x, 1.0f + 1e-6f);
        EXPECT_GE(vertex.uv.y, -1e-6f);
        EXPECT_LE(vertex.uv.y, 1.0f + 1e-6f);
    }
    // Every triangle is counter-clockwise seen from where its vertex normals point (what back-face
    // culling keeps), and none is degenerate.
    int wrongWay = 0;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        ASSERT_LT(mesh.indices[i + 2], mesh.vertices.size());
        const auto& a = mesh.vertices[mesh.indices[i]];
        const auto& b = mesh.vertices[mesh.indices[i + 1]];
        const auto& d = mesh.vertices[mesh.indices[i + 2]];
        glm::vec3 face = glm::cross(b.position - a.position, d.position - a.position);
        ASSERT_GT(glm::length(face), 1e-9f) << "degenerate triangle " << i / 3;
        if (glm::dot(face, a.normal + b.normal + d.normal) <= 0.0f) {
            ++wrongWay;
        }
    }
    EXPECT_EQ(wrongWay, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MeshKinds,
    ::testing::Combine(
        ::testing::Values(
            MeshCase{
                "Box", Spec(MeshKind::Box, {2.0f, 1.0f, 0.5f}), {-1.0f, -0.5f, -0.25f}, {1.0f, 0.5f, 0.25f}},
            MeshCase{"RoundedBox",
                     Spec(MeshKind::RoundedBox, {2.0f, 1.0f, 1.0f}, 0.2f),
                     {-1.0f, -0.5f, -0.5f},
                     {1.0f, 0.5f, 0.5f}},
            // A radius beyond half the smallest side is clamped: a capsule-like bar, still closed.
            MeshCase{"RoundedBoxFullyRound",
                     Spec(MeshKind::RoundedBox, {1.0f, 0.4f, 0.4f}, 5.0f),
                     {-0.5f, -0.2f, -0.2f},
                     {0.5f, 0.2f, 0.2f}},
            MeshCase{"Cylinder",
                     Spec(MeshKind::Cylinder, {}, 0.8f, 0.2f),
                     {-0.8f, -0.1f, -0.8f},
                     {0.8f, 0.1f, 0.8f}},
            MeshCase{"BevelledCylinder",
                     Spec(MeshKind::Cylinder, {}, 0.8f, 0.2f, 0.05f),
                     {-0.8f, -0.1f, -0.8f},
                     {0.8f, 0.1f, 0.8f}},
            MeshCase{"Sphere", Spec(MeshKind::Sphere, {}, 0.5f), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
            MeshCase{
                "Quad", Spec(MeshKind::Quad, {3.0f, 0.0f, 2.0f}), {-1.5f, 0.0f, -1.0f}, {1.5f, 0.0f, 1.0f}},
            MeshCase{"Torus",
                     Spec(MeshKind::Torus, {}, 1.0f, 1.0f, 0.0f, 0.25f),
                     {-1.25f, -0.25f, -1.25f},
                     {1.25f, 0.25f, 1.25f}}),
        ::testing::Values(0, 1)),
    [](const ::testing::TestParamInfo<std::tuple<MeshCase, int>>& param) {
        return std::string(std::get<0>(param.param).name) + (std::get<1>(param.param) == 0 ? "" : "Far");
    });

TEST(MeshSpecs, SegmentsAreClampedAndShapeTheMesh) {
    MeshSpec coarse = Spec(MeshKind::Sphere, {}, 1.0f, 1.0f, 0.0f, 0.1f, 1);
    MeshSpec fine = Spec(MeshKind::Sphere, {}, 1.0f, 1.0f, 0.0f, 0.1f, 64);
    MeshSpec huge = Spec(MeshKind::Sphere, {}, 1.0f, 1.0f, 0.0f, 0.1f, 100000);
    size_t coarseCount = platform::BuildMesh(coarse).indices.size();
    size_t fineCount = platform::BuildMesh(fine).indices.size();
    EXPECT_GT(coarseCount, 0u) << "below 3 segments is raised to 3";
    EXPECT_GT(fineCount, coarseCount);
    EXPECT_LT(platform::BuildMesh(huge).vertices.size(), 130u * 130u) << "capped at 128 segments";
    EXPECT_NE(coarse, fine) << "specs tell meshes apart (the renderer caches by spec)";
}

TEST(MeshSpecs, DetailFollowsTheSizeOnScreenAndNeverExceedsTheSpec) {
    struct Case {
        const char* name;
        MeshSpec spec;
        float pixelsPerUnit;
        platform::MeshDetail detail;
    };
    const Case cases[] = {
        // A table (its 0.2 radius clamped to 0.06, half its height): 6 pixels round at 96 pixels a unit
        // need 3 divisions a corner to stay within a third of a pixel; 19 pixels round need the spec's 4.
        {"small corner", Spec(MeshKind::RoundedBox, {0.8f, 0.12f, 0.8f}, 0.2f), 96.0f, {24, 3}},
        {"large corner", Spec(MeshKind::RoundedBox, {0.8f, 0.12f, 0.8f}, 0.2f), 320.0f, {24, 4}},
        {"tiny corner", Spec(MeshKind::RoundedBox, {5.0f, 0.04f, 4.2f}, 0.18f), 96.0f, {24, 2}},
        {"speck", Spec(MeshKind::RoundedBox, {5.0f, 0.04f, 4.2f}, 0.18f), 1.0f, {24, 1}},
        // A plate 38 pixels round would want 31 divisions around: the spec's 24 is the most it gets; its
        // 3-pixel bevel gets 2.
        {"plate", Spec(MeshKind::Cylinder, {}, 0.4f, 0.07f, 0.03f), 96.0f, {24, 2}},
        {"coin", Spec(MeshKind::Cylinder, {}, 0.07f, 0.02f), 96.0f, {10, 1}},
        {"far coin", Spec(MeshKind::Cylinder, {}, 0.07f, 0.02f), 2.0f, {8, 1}},
        {"sphere", Spec(MeshKind::Sphere, {}, 0.06f), 96.0f, {10, 4}},
        {"box", Spec(MeshKind::Box, {1.0f, 1.0f, 1.0f}), 96.0f, {24, 4}},
    };
    for (const Case& c : cases) {
        platform::MeshDetail detail = platform::DetailOnScreen(c.spec, c.pixelsPerUnit);
        EXPECT_EQ(detail.around, c.detail.around) << c.name;
        EXPECT_EQ(detail.corner, c.detail.corner) << c.name;
        platform::MeshDetail full = platform::FullDetail(c.spec);
        EXPECT_LE(detail.around, full.around) << c.name;
        EXPECT_LE(detail.corner, full.corner) << c.name;
        EXPECT_LE(platform::BuildMesh(c.spec, detail).indices.size(),
                  platform::BuildMesh(c.spec).indices.size())
            << c.name;
    }
}

}  // namespace
