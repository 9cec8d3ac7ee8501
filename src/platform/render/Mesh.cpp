// Generating the primitive meshes: faces of a (rounded) box and revolved profiles for the round kinds.
#include "platform/render/Mesh.hpp"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Grid lines along one axis of a (rounded) box face: the corner arcs get cosine-spaced lines so the
// rounding is even, the flat middle is a single cell.
std::vector<float> AxisLines(float half, float radius, int cornerSegments) {
    // Without rounding the face is a single cell, so two lines are enough and cornerSegments is
    // not used.
    if (radius <= 0.0f) {
        return {-half, half};
    }
    // With half 1, radius 0.25 and 2 segments, inner is 0.75 and the lines are -1, -0.927, -0.75,
    // 0.75, 0.927, 1: fine cells at both ends, one wide cell between them.
    float inner = half - radius;
    std::vector<float> lines;
    for (int k = 0; k <= cornerSegments; ++k) {
        float angle = static_cast<float>(k) * glm::half_pi<float>() / static_cast<float>(cornerSegments);
        lines.push_back(-inner - radius * std::cos(angle));
    }
    for (int k = 0; k <= cornerSegments; ++k) {
        float angle = static_cast<float>(k) * glm::half_pi<float>() / static_cast<float>(cornerSegments);
        float line = inner + radius * std::sin(angle);
        // When radius equals half, inner is 0 and both arcs hold a line at 0. Taking it twice
        // would make a row of cells without width, so a line must lie clearly past the last one.
        if (line > lines.back() + 1e-6f) {
            lines.push_back(line);
        }
    }
    return lines;
}

// Each face is a grid of its own, appended to the mesh, whose points are then pulled onto the
// rounding. Faces share no vertices: with radius 0 the result is 24 vertices and 12 triangles,
// with hard edges.
void AddRoundedBox(MeshData& mesh, glm::vec3 size, float radius, int cornerSegments) {
    // The lower limit keeps the uv division below away from 0 when a side is 0.
    glm::vec3 half = glm::max(size * 0.5f, glm::vec3(1e-4f));
    // A radius above the smallest half side would make inner negative and turn round the limits of
    // the clamp to -inner..inner.
    radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    glm::vec3 inner = half - glm::vec3(radius);
    struct Face {
        glm::vec3 normal, a, b;
    };
    // a x b = normal, so (a, b) grids wind counter-clockwise seen from outside.
    static constexpr Face kFaces[] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    for (const Face& face : kFaces) {
        // The axes are unit vectors along x, y or z, so the dot product picks one component: for
        // the +x face halfA is half.z, halfB is half.y and halfN is half.x.
        float halfA = glm::dot(glm::abs(face.a), half);
        float halfB = glm::dot(glm::abs(face.b), half);
        float halfN = glm::dot(glm::abs(face.normal), half);
        std::vector<float> linesA = AxisLines(halfA, radius, cornerSegments);
        std::vector<float> linesB = AxisLines(halfB, radius, cornerSegments);
        auto first = static_cast<uint32_t>(mesh.vertices.size());
        for (float t : linesB) {
            for (float s : linesA) {
                glm::vec3 p = face.normal * halfN + face.a * s + face.b * t;
                // q is the nearest point of the box shrunk by radius, and the vertex goes radius
                // away from it towards p. On the flat part that gives p back. At the middle of an
                // edge with radius 0.1, d is (0.1, 0.1, 0), the normal (0.707, 0.707, 0), and the
                // vertex lies 0.0707 out along both axes. The neighbouring face reaches the same
                // 45 degree point, so the two meet without a gap.
                glm::vec3 q = glm::clamp(p, -inner, inner);
                glm::vec3 d = p - q;
                float length = glm::length(d);
                MeshVertex vertex;
                // With radius 0, q equals p and d has no direction, so the normal has to come from
                // the face.
                if (radius > 0.0f && length > 1e-7f) {
                    vertex.normal = d / length;
                    vertex.position = q + vertex.normal * radius;
                } else {
                    vertex.normal = face.normal;
                    vertex.position = p;
                }
                // Taken from the flat grid position, not the moved vertex, so the face's outer
                // lines get exactly 0 and 1.
                vertex.uv = {(s + halfA) / (2.0f * halfA), (t + halfB) / (2.0f * halfB)};
                mesh.vertices.push_back(vertex);
            }
        }
        auto columns = static_cast<uint32_t>(linesA.size());
        for (uint32_t row = 0; row + 1 < linesB.size(); ++row) {
            for (uint32_t column = 0; column + 1 < columns; ++column) {
                uint32_t v00 = first + row * columns + column;
                uint32_t v10 = v00 + 1;
                uint32_t v01 = v00 + columns;
                uint32_t v11 = v01 + 1;
                mesh.indices.insert(mesh.indices.end(), {v00, v10, v11, v00, v11, v01});
            }
        }
    }
}

// One ring of a revolved profile: distance from the y axis, height, and the normal in the (r, y) plane.
struct Ring {
    float r, y, nr, ny;
};

// Revolves the profile about y. The profile runs so that the outside is on its right-hand side when
// walking it in the (r, y) half-plane (bottom centre -> rim -> up -> top centre), which makes every
// triangle counter-clockwise seen from outside.
void AddRevolved(MeshData& mesh, const std::vector<Ring>& profile, int segments) {
    // Distance walked along the profile, used for v so that a texture is spread by length and not
    // by ring count. A sharp cylinder of radius 0.5 and height 1 gives 0, 0.5, 0.5, 1.5, 1.5, 2,
    // hence v 0, 0.25, 0.25, 0.75, 0.75, 1. The profile must hold at least one ring, as back() is
    // read below.
    std::vector<float> along(profile.size(), 0.0f);
    for (size_t i = 1; i < profile.size(); ++i) {
        along[i] =
            along[i - 1] + std::hypot(profile[i].r - profile[i - 1].r, profile[i].y - profile[i - 1].y);
    }
    float total = along.back() > 0.0f ? along.back() : 1.0f;
    auto first = static_cast<uint32_t>(mesh.vertices.size());
    // One column more than segments: the last lies where the first does but has u = 1 instead of
    // 0. Sharing the first column would squeeze the whole texture backwards into the last segment.
    auto columns = static_cast<uint32_t>(segments + 1);
    for (size_t i = 0; i < profile.size(); ++i) {
        const Ring& ring = profile[i];
        for (int j = 0; j <= segments; ++j) {
            float angle = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(segments);
            float c = std::cos(angle);
            float s = std::sin(angle);
            MeshVertex vertex;
            // The minus on z makes the angle turn from +x towards -z. The winding of the triangles
            // below depends on this direction.
            vertex.position = {ring.r * c, ring.y, -ring.r * s};
            vertex.normal = glm::normalize(glm::vec3(ring.nr * c, ring.ny, -ring.nr * s));
            vertex.uv = {static_cast<float>(j) / static_cast<float>(segments), along[i] / total};
            mesh.vertices.push_back(vertex);
        }
    }
    for (uint32_t i = 0; i + 1 < profile.size(); ++i) {
        const Ring& low = profile[i];
        const Ring& high = profile[i + 1];
        if (std::abs(low.r - high.r) < 1e-7f && std::abs(low.y - high.y) < 1e-7f) {
            continue;  // a sharp edge: same place, two normals
        }
        for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
            uint32_t a = first + i * columns + j;
            uint32_t b = a + 1;
            uint32_t d = a + columns;
            uint32_t c = d + 1;
            // On the axis all of a ring's vertices coincide, so the triangle with two corners
            // there has no area and is left out. A cap next to the axis gets one triangle per
            // segment instead of two.
            if (low.r > 1e-7f) {
                mesh.indices.insert(mesh.indices.end(), {a, b, c});
            }
            if (high.r > 1e-7f) {
                mesh.indices.insert(mesh.indices.end(), {a, c, d});
            }
        }
    }
}

// Appends steps + 1 rings, both ends included, with normals pointing away from centre. Angle 0
// points away from the y axis and a quarter turn points up, so rising angles keep the outside on
// the right, as AddRevolved needs.
void AddArc(std::vector<Ring>& profile, glm::vec2 centre, float radius, float from, float to, int steps) {
    for (int k = 0; k <= steps; ++k) {
        float angle = from + (to - from) * static_cast<float>(k) / static_cast<float>(steps);
        float c = std::cos(angle);
        float s = std::sin(angle);
        profile.push_back({centre.x + radius * c, centre.y + radius * s, c, s});
    }
}

std::vector<Ring> CylinderProfile(float radius, float height, float bevel, int steps) {
    float half = height * 0.5f;
    // The limit keeps the arc centres from passing the axis or each other. At exactly half the
    // height the two arcs meet in equal rings, which AddRevolved skips.
    bevel = std::clamp(bevel, 0.0f, std::min(radius, half));
    std::vector<Ring> profile;
    profile.push_back({0.0f, -half, 0.0f, -1.0f});
    if (bevel > 0.0f) {
        // For radius 0.5, height 1 and bevel 0.1 this arc has its centre at (0.4, -0.4) and runs
        // from (0.4, -0.5) to (0.5, -0.4). Its normals turn from straight down to straight out,
        // matching cap and side, so no ring has to be doubled.
        AddArc(profile, {radius - bevel, -half + bevel}, bevel, -glm::half_pi<float>(), 0.0f, steps);
        AddArc(profile, {radius - bevel, half - bevel}, bevel, 0.0f, glm::half_pi<float>(), steps);
    } else {
        // Each rim is given twice, once with the cap's normal and once with the side's, so the
        // light breaks sharply at the edge.
        profile.push_back({radius, -half, 0.0f, -1.0f});
        profile.push_back({radius, -half, 1.0f, 0.0f});
        profile.push_back({radius, half, 1.0f, 0.0f});
        profile.push_back({radius, half, 0.0f, 1.0f});
    }
    profile.push_back({0.0f, half, 0.0f, 1.0f});
    return profile;
}

// Replaces the mesh's arrays instead of appending, so the mesh must be empty; size.y is ignored.
void AddQuad(MeshData& mesh, glm::vec3 size) {
    float hx = size.x * 0.5f;
    float hz = size.z * 0.5f;
    glm::vec3 up(0.0f, 1.0f, 0.0f);
    mesh.vertices = {
        {{-hx, 0.0f, hz}, up, {0.0f, 0.0f}},
        {{hx, 0.0f, hz}, up, {1.0f, 0.0f}},
        {{hx, 0.0f, -hz}, up, {1.0f, 1.0f}},
        {{-hx, 0.0f, -hz}, up, {0.0f, 1.0f}},
    };
    mesh.indices = {0, 1, 2, 0, 2, 3};
}

}  // namespace

MeshDetail FullDetail(const MeshSpec& spec) {
    int segments = std::clamp(spec.segments, 3, 128);
    // 24 segments give 4 per corner, 128 give 21, and 3 still give 2.
    return {segments, std::max(2, segments / 6)};
}

MeshDetail DetailOnScreen(const MeshSpec& spec, float pixelsPerUnit) {
    MeshDetail full = FullDetail(spec);
    // Chords of a curve r pixels round stay within e pixels of it when each spans at most 2 acos(1 - e / r).
    constexpr float kError = 1.0f / 3.0f;
    auto divisions = [&](float radius, float angle, int most, int least) {
        float pixels = radius * pixelsPerUnit;
        // A curve no larger than the allowed error needs no more than the least. Returning here
        // also keeps the acos argument within 0..1, and the negated test catches NaN as well.
        if (!(pixels > kError)) {
            return least;
        }
        float step = 2.0f * std::acos(1.0f - kError / pixels);
        // A full circle of radius 12 pixels has a step of about 0.472, so 13.3 is rounded up to
        // 14. The small subtraction stops a rounding error just above a whole number from adding a
        // division. least must not exceed most, which is why the callers pass min(full.around, 8).
        return std::clamp(static_cast<int>(std::ceil(angle / step - 1e-3f)), least, most);
    };
    float radius = std::max(spec.radius, 1e-4f);
    switch (spec.kind) {
        case MeshKind::RoundedBox: {
            float half = std::min({spec.size.x, spec.size.y, spec.size.z}) * 0.5f;
            return {full.around,
                    divisions(std::min(spec.radius, half), glm::half_pi<float>(), full.corner, 1)};
        }
        case MeshKind::Cylinder: {
            float bevel = std::clamp(spec.bevel, 0.0f, std::min(radius, spec.height * 0.5f));
            return {divisions(radius, glm::two_pi<float>(), full.around, std::min(full.around, 8)),
                    divisions(bevel, glm::half_pi<float>(), full.corner, 1)};
        }
        // Only around matters here: BuildMesh derives the sphere's height steps and the torus's
        // tube steps from it.
        case MeshKind::Sphere:
        case MeshKind::Torus:
            return {divisions(radius, glm::two_pi<float>(), full.around, std::min(full.around, 8)),
                    full.corner};
        case MeshKind::Box:
        case MeshKind::Quad:
            break;
    }
    return full;
}

// The detail is clamped again because a caller may pass its own. A corner of 1 is allowed, below
// FullDetail's least, since DetailOnScreen returns it for tiny roundings.
MeshData BuildMesh(const MeshSpec& spec, MeshDetail detail) {
    MeshData mesh;
    int segments = std::clamp(detail.around, 3, 128);
    int corner = std::clamp(detail.corner, 1, 128);
    float radius = std::max(spec.radius, 1e-4f);
    switch (spec.kind) {
        case MeshKind::Box:
            AddRoundedBox(mesh, spec.size, 0.0f, 1);
            break;
        case MeshKind::RoundedBox:
            AddRoundedBox(mesh, spec.size, spec.radius, corner);
            break;
        case MeshKind::Cylinder:
            AddRevolved(mesh, CylinderProfile(radius, std::max(spec.height, 1e-4f), spec.bevel, corner),
                        segments);
            break;
        case MeshKind::Sphere: {
            std::vector<Ring> profile;
            // A half circle from the bottom pole to the top one: 24 segments give 12 steps, so 13
            // rings of 25 vertices.
            AddArc(profile, {0.0f, 0.0f}, radius, -glm::half_pi<float>(), glm::half_pi<float>(),
                   std::max(2, segments / 2));
            // The cosine of a quarter turn is only nearly 0 in floats. The poles are put exactly
            // on the axis, where AddRevolved drops the collapsed triangles.
            profile.front().r = 0.0f;
            profile.back().r = 0.0f;
            AddRevolved(mesh, profile, segments);
            break;
        }
        case MeshKind::Quad:
            AddQuad(mesh, spec.size);
            break;
        case MeshKind::Torus: {
            std::vector<Ring> profile;
            // A tube wider than radius would cross the y axis and give rings with a negative r.
            float tube = std::clamp(spec.tube, 1e-4f, radius);
            AddArc(profile, {radius, 0.0f}, tube, 0.0f, glm::two_pi<float>(), std::max(6, segments / 3));
            AddRevolved(mesh, profile, segments);
            break;
        }
    }
    // Measured on the vertices, not taken from the spec, so a coarse mesh can have smaller bounds:
    // a cylinder of radius 1 with 3 segments reaches only -0.5 on the x side opposite its first
    // column.
    if (!mesh.vertices.empty()) {
        mesh.boundsMin = mesh.boundsMax = mesh.vertices.front().position;
        for (const MeshVertex& vertex : mesh.vertices) {
            mesh.boundsMin = glm::min(mesh.boundsMin, vertex.position);
            mesh.boundsMax = glm::max(mesh.boundsMax, vertex.position);
        }
    }
    return mesh;
}

std::string_view MeshKindName(MeshKind kind) {
    switch (kind) {
        case MeshKind::Box:
            return "box";
        case MeshKind::RoundedBox:
            return "roundedBox";
        case MeshKind::Cylinder:
            return "cylinder";
        case MeshKind::Sphere:
            return "sphere";
        case MeshKind::Quad:
            return "quad";
        case MeshKind::Torus:
            return "torus";
    }
    // Reached only by a value outside the enum.
    return "box";
}

}  // namespace platform
