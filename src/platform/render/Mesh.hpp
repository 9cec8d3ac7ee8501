// Mesh: the generated primitives the renderer draws (box, rounded box, cylinder, sphere, quad, torus) as
// plain vertex and index arrays; no GL here, so tests and tools can build and check them.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

enum class MeshKind { Box, RoundedBox, Cylinder, Sphere, Quad, Torus };

// Everything that shapes a generated mesh, in engine units, centred on the object's origin. Two equal
// specs give the same mesh, so the renderer builds each distinct spec once and shares it.
//   Box, RoundedBox: size = full extents (x, y, z); radius = corner radius (RoundedBox, clamped to half
//                    the smallest side).
//   Cylinder:        radius, height along y; bevel = radius of the rounded top and bottom edges.
//   Sphere:          radius.
//   Quad:            size.x by size.z, lying in the x–z plane and facing +y (a floor, a tray).
//   Torus:           radius = from the centre to the middle of the tube, in the x–z plane; tube = the
//                    tube's radius.
// segments: divisions around (Cylinder, Sphere, Torus; the torus's tube and a sphere's height get a third
// and a half as many) or, divided by 6, per rounded corner (RoundedBox, Cylinder's bevel); clamped to
// [3, 128].
struct MeshSpec {
    MeshKind kind = MeshKind::Box;
    glm::vec3 size{1.0f};
    float radius = 0.5f;
    float height = 1.0f;
    float bevel = 0.0f;
    float tube = 0.15f;
    int segments = 24;

    friend bool operator==(const MeshSpec&, const MeshSpec&) = default;
};

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;  // unit length
    glm::vec2 uv;      // 0..1 over each face (Box, RoundedBox) or around and along (revolved kinds)
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  // triangles, counter-clockwise seen from outside
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
};

// How finely a mesh is divided: around its axis (revolved kinds) and across each rounded corner or bevel
// (RoundedBox, Cylinder; a sphere's height and a torus's tube are divided as in MeshSpec).
struct MeshDetail {
    int around = 24;
    int corner = 4;

    friend bool operator==(const MeshDetail&, const MeshDetail&) = default;
};

// The spec's own division: segments around, segments / 6 (at least 2) per corner.
[[nodiscard]] MeshDetail FullDetail(const MeshSpec& spec);
// The division that keeps every rounded outline within a third of a pixel of the true curve when one unit
// of the mesh spans pixelsPerUnit screen pixels, never finer than the spec's own: a table whose rounded
// edge is six pixels wide needs a few triangles for it, not sixteen (a software rasteriser pays for each).
[[nodiscard]] MeshDetail DetailOnScreen(const MeshSpec& spec, float pixelsPerUnit);

[[nodiscard]] MeshData BuildMesh(const MeshSpec& spec, MeshDetail detail);
[[nodiscard]] inline MeshData BuildMesh(const MeshSpec& spec) {
    return BuildMesh(spec, FullDetail(spec));
}

// "box", "roundedBox", "cylinder", "sphere", "quad", "torus".
[[nodiscard]] std::string_view MeshKindName(MeshKind kind);

}  // namespace platform
