// ImageMesh: quads for simple and sliced images, strips and fans for filled ones.
#include "platform/ui/ImageMesh.hpp"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "platform/ui/UiMesh.hpp"

namespace platform {
namespace {

// Appends the vertices and triangles of plain, sliced and filled rectangles to a mesh the caller
// supplies. The builders keep no state and never clear the mesh. Partial fills take their uvs from
// the position within the full rectangle, so a growing fill uncovers the picture instead of
// squeezing it. The radial fill works in a square from -1 to 1 and maps its points onto the
// rectangle afterwards.
constexpr float kPi = 3.14159265358979f;

// uv of a point of rect (0..1 over it).
glm::vec2 UvOf(const UiRect& rect, glm::vec2 point) {
    // A rectangle with no width or height yields uv 0 on that axis instead of dividing by zero.
    return {rect.size.x > 0.0f ? (point.x - rect.min.x) / rect.size.x : 0.0f,
            rect.size.y > 0.0f ? (point.y - rect.min.y) / rect.size.y : 0.0f};
}

// The point where a ray from the centre of the square [-1, 1]^2 at that angle leaves it.
glm::vec2 SquareEdge(float angle) {
    glm::vec2 direction{std::cos(angle), std::sin(angle)};
    // Dividing by the larger component puts the point on the square's edge: 30 degrees gives
    // (0.866, 0.5), which becomes (1, 0.577).
    float reach = std::max(std::abs(direction.x), std::abs(direction.y));
    return direction / reach;
}

}  // namespace

void BuildSimpleQuad(UiMesh& mesh, const UiRect& rect, glm::vec4 color) {
    mesh.AddRect(rect.min, rect.Max(), {0.0f, 0.0f}, {1.0f, 1.0f}, color);
}

void BuildSlicedQuads(UiMesh& mesh, const UiRect& rect, glm::vec4 border, glm::vec2 spriteSize,
                      glm::vec4 color, bool fillCenter) {
    // Borders that do not fit shrink together so the two sides meet in the middle.
    glm::vec4 drawn = border;
    float across = border.x + border.z;
    // Borders of 30 and 10 in a width of 20 are both halved, to 15 and 5, keeping their ratio.
    if (across > rect.size.x && across > 0.0f) {
        drawn.x *= rect.size.x / across;
        drawn.z *= rect.size.x / across;
    }
    float down = border.y + border.w;
    if (down > rect.size.y && down > 0.0f) {
        drawn.y *= rect.size.y / down;
        drawn.w *= rect.size.y / down;
    }
    glm::vec2 size = glm::max(spriteSize, glm::vec2(1e-6f));
    const float xs[4] = {rect.min.x, rect.min.x + drawn.x, rect.Max().x - drawn.z, rect.Max().x};
    const float ys[4] = {rect.min.y, rect.min.y + drawn.y, rect.Max().y - drawn.w, rect.Max().y};
    // The uvs use the unshrunk borders, so a squeezed border still shows its whole strip of the
    // sprite: a border of 10 on a sprite 40 wide ends at u 0.25.
    const float us[4] = {0.0f, border.x / size.x, 1.0f - border.z / size.x, 1.0f};
    const float vs[4] = {0.0f, border.y / size.y, 1.0f - border.w / size.y, 1.0f};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (!fillCenter && row == 1 && column == 1) {
                continue;
            }
            // A missing border, or borders that meet in the middle, leave cells without area;
            // those emit nothing.
            if (xs[column + 1] - xs[column] <= 0.0f || ys[row + 1] - ys[row] <= 0.0f) {
                continue;
            }
            mesh.AddRect({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}, {us[column], vs[row]},
                         {us[column + 1], vs[row + 1]}, color);
        }
    }
}

void BuildFilledHorizontal(UiMesh& mesh, const UiRect& rect, int origin, float amount, glm::vec4 color) {
    if (amount <= 0.0f) {
        return;
    }
    float width = rect.size.x * amount;
    glm::vec2 min = rect.min;
    glm::vec2 max = rect.Max();
    // Any origin other than 1 fills from the left. With x from 0 to 100 and amount 0.25, origin 1
    // draws 75 to 100 with u from 0.75 to 1.
    if (origin == 1) {
        min.x = max.x - width;
    } else {
        max.x = min.x + width;
    }
    mesh.AddRect(min, max, UvOf(rect, min), UvOf(rect, max), color);
}

void BuildFilledVertical(UiMesh& mesh, const UiRect& rect, int origin, float amount, glm::vec4 color) {
    if (amount <= 0.0f) {
        return;
    }
    float height = rect.size.y * amount;
    glm::vec2 min = rect.min;
    glm::vec2 max = rect.Max();
    // With y up, origin 1 hangs the fill from the top edge.
    if (origin == 1) {
        min.y = max.y - height;
    } else {
        max.y = min.y + height;
    }
    mesh.AddRect(min, max, UvOf(rect, min), UvOf(rect, max), color);
}

void BuildFilledRadial(UiMesh& mesh, const UiRect& rect, int origin, float amount, bool clockwise,
                       glm::vec4 color) {
    if (amount <= 0.0f) {
        return;
    }
    if (amount >= 1.0f) {
        BuildSimpleQuad(mesh, rect, color);
        return;
    }
    // Angles in the square [-1, 1]^2 mapped onto the rectangle; origins bottom, right, top, left.
    const float starts[4] = {-0.5f * kPi, 0.0f, 0.5f * kPi, kPi};
    // The clamp keeps an out-of-range origin inside the table.
    float start = starts[std::clamp(origin, 0, 3)];
    // Angles grow anticlockwise with y up, so a clockwise sweep is negative.
    float sweep = (clockwise ? -2.0f : 2.0f) * kPi * amount;
    glm::vec2 centre = rect.Center();
    glm::vec2 half = rect.size * 0.5f;
    auto toRect = [&](glm::vec2 square) { return centre + square * half; };

    uint32_t hub = mesh.AddVertex(centre, {0.5f, 0.5f}, color);
    auto addEdge = [&](glm::vec2 square) {
        glm::vec2 at = toRect(square);
        return mesh.AddVertex(at, UvOf(rect, at), color);
    };
    uint32_t previous = addEdge(SquareEdge(start));
    // Corners of the square sit at odd multiples of 45 degrees; visit those the sweep crosses, in order.
    float step = 0.5f * kPi;
    float direction = clockwise ? -1.0f : 1.0f;
    // Corners are counted along the sweep, so they rise in both directions. From the bottom (-90
    // degrees) clockwise, the start counts as 90 and the first corner as 135, an angle of -135:
    // bottom left. At amount 0.25 the end is -180, so the next corner, -225, stops the loop and
    // two triangles are drawn.
    float corner = (std::floor((start * direction - 0.25f * kPi) / step) + 1.0f) * step + 0.25f * kPi;
    float end = start + sweep;
    for (;; corner += step) {
        float angle = corner * direction;
        // A corner at or beyond the end is left out, because the closing edge point finishes the
        // fan.
        if ((angle - end) * direction >= 0.0f) {
            break;
        }
        // Only the signs of cosine and sine are used, which gives exact corner coordinates.
        glm::vec2 square{std::cos(angle) >= 0.0f ? 1.0f : -1.0f, std::sin(angle) >= 0.0f ? 1.0f : -1.0f};
        uint32_t next = addEdge(square);
        mesh.AddTriangle(hub, previous, next);
        previous = next;
    }
    uint32_t last = addEdge(SquareEdge(end));
    mesh.AddTriangle(hub, previous, last);
}

UiRect FitAspect(const UiRect& rect, float aspect, glm::vec2 pivot) {
    if (aspect <= 0.0f || rect.size.x <= 0.0f || rect.size.y <= 0.0f) {
        return rect;
    }
    glm::vec2 size = rect.size;
    // A rectangle wider than the aspect loses width, otherwise height: 200x100 at aspect 1 becomes
    // 100x100.
    if (size.x / size.y > aspect) {
        size.x = size.y * aspect;
    } else {
        size.y = size.x / aspect;
    }
    // The pivot shares out the freed space: with 100 spare and pivot 0.5, the result shifts by 50.
    glm::vec2 min = rect.min + (rect.size - size) * pivot;
    return {min, size};
}

}  // namespace platform
