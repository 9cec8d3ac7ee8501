// Finding an image's outline and cutting it to a polygon.
#include "platform/render/SpriteOutline.hpp"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/render/Bitmap.hpp"

namespace platform {

SpriteOutline OutlineOf(const Bitmap& image) {
    constexpr float kFar = std::numeric_limits<float>::max();
    glm::vec2 low(kFar), high(-kFar);
    glm::vec2 sum(kFar, -kFar), difference(kFar, -kFar);
    for (int y = 0; y < image.Height(); ++y) {
        const uint8_t* row = image.At(0, y);
        for (int x = 0; x < image.Width(); ++x) {
            if (row[x * 4 + 3] == 0) {
                continue;
            }
            auto fx = static_cast<float>(x);
            auto fy = static_cast<float>(y);
            low = glm::min(low, glm::vec2(fx, fy));
            high = glm::max(high, glm::vec2(fx + 1.0f, fy + 1.0f));
            // Over the pixel's square x + y runs from its top-left to its bottom-right corner, x - y from
            // its bottom-left to its top-right.
            sum = {std::min(sum.x, fx + fy), std::max(sum.y, fx + fy + 2.0f)};
            difference = {std::min(difference.x, fx - fy - 1.0f), std::max(difference.y, fx - fy + 1.0f)};
        }
    }
    SpriteOutline outline;
    if (high.x >= low.x) {
        outline.box = {low, high};
        outline.sum = sum;
        outline.difference = difference;
    }
    return outline;
}

namespace {

// Keeps the part of the convex polygon where dot(normal, p) <= limit (Sutherland-Hodgman, one edge).
void Clip(OutlinePolygon& polygon, glm::vec2 normal, float limit) {
    OutlinePolygon kept;
    for (int i = 0; i < polygon.count; ++i) {
        glm::vec2 a = polygon.corners[i];
        glm::vec2 b = polygon.corners[(i + 1) % polygon.count];
        float da = glm::dot(normal, a) - limit;
        float db = glm::dot(normal, b) - limit;
        if (da <= 0.0f && kept.count < 8) {
            kept.corners[kept.count++] = a;
        }
        if ((da < 0.0f && db > 0.0f) || (da > 0.0f && db < 0.0f)) {
            if (kept.count < 8) {
                kept.corners[kept.count++] = a + (b - a) * (da / (da - db));
            }
        }
    }
    polygon = kept;
}

}  // namespace

OutlinePolygon OutlineCorners(const SpriteOutline& outline, glm::vec2 size, float margin) {
    OutlinePolygon polygon;
    if (outline.Empty() || size.x <= 0.0f || size.y <= 0.0f) {
        return polygon;
    }
    glm::vec2 low = glm::max(glm::vec2(outline.box.x, outline.box.y) - margin, glm::vec2(0.0f));
    glm::vec2 high = glm::min(glm::vec2(outline.box.z, outline.box.w) + margin, size);
    // Counter-clockwise on screen with y down: top-left, bottom-left, bottom-right, top-right.
    polygon.corners[0] = low;
    polygon.corners[1] = {low.x, high.y};
    polygon.corners[2] = high;
    polygon.corners[3] = {high.x, low.y};
    polygon.count = 4;
    // Growing by margin each way moves x + y and x - y by up to twice the margin.
    Clip(polygon, {-1.0f, -1.0f}, -(outline.sum.x - 2.0f * margin));
    Clip(polygon, {1.0f, 1.0f}, outline.sum.y + 2.0f * margin);
    Clip(polygon, {-1.0f, 1.0f}, -(outline.difference.x - 2.0f * margin));
    Clip(polygon, {1.0f, -1.0f}, outline.difference.y + 2.0f * margin);
    for (int i = 0; i < polygon.count; ++i) {
        polygon.corners[i] /= size;
    }
    return polygon;
}

float OutlineMargin(float texelsPerPixel) {
    // The level GL_LINEAR_MIPMAP_NEAREST picks: the nearest to log2 of the minification, at most 3.
    float lod = std::log2(std::max(texelsPerPixel, 1e-6f));
    int level = std::clamp(static_cast<int>(std::ceil(lod - 0.5f)), 0, 3);
    return 1.5f * static_cast<float>(1 << level) + 1.0f;
}

}  // namespace platform
