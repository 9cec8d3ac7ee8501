// UiRect: an axis-aligned rectangle (position of its minimum corner and its size) used by UI layout.
#pragma once

#include <glm/vec2.hpp>

namespace platform {

// In canvas units the y axis points up (min is the bottom-left corner); in screen pixels y points down
// (min is the top-left corner). The type does not care: it only stores the two vectors.
struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    [[nodiscard]] glm::vec2 Max() const { return min + size; }
    [[nodiscard]] glm::vec2 Center() const { return min + size * 0.5f; }
    [[nodiscard]] bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x && point.y <= min.y + size.y;
    }
    // Whole of other lies inside (edges may touch), with a tolerance for float rounding.
    [[nodiscard]] bool ContainsRect(const UiRect& other, float tolerance = 0.01f) const {
        return other.min.x >= min.x - tolerance && other.min.y >= min.y - tolerance &&
               other.Max().x <= Max().x + tolerance && other.Max().y <= Max().y + tolerance;
    }
    // The overlap; a zero size when there is none.
    [[nodiscard]] UiRect Intersect(const UiRect& other) const;

    friend bool operator==(const UiRect&, const UiRect&) = default;
};

inline UiRect UiRect::Intersect(const UiRect& other) const {
    glm::vec2 lo{min.x > other.min.x ? min.x : other.min.x, min.y > other.min.y ? min.y : other.min.y};
    glm::vec2 hiA = Max();
    glm::vec2 hiB = other.Max();
    glm::vec2 hi{hiA.x < hiB.x ? hiA.x : hiB.x, hiA.y < hiB.y ? hiA.y : hiB.y};
    glm::vec2 extent = hi - lo;
    return {lo, {extent.x > 0.0f ? extent.x : 0.0f, extent.y > 0.0f ? extent.y : 0.0f}};
}

}  // namespace platform
