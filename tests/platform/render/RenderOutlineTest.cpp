// Sprite outlines: the polygon a sprite is drawn as holds every pixel that shows, and every pixel that
// filtering reaches at the margin given, and leaves out empty corners and margins.
#include "platform/render/SpriteOutline.hpp"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <functional>
#include <string>

#include "platform/render/AtlasPages.hpp"
#include "platform/render/Bitmap.hpp"

namespace {

using platform::Bitmap;
using platform::OutlinePolygon;

// Inside the convex polygon (counter-clockwise on screen with y down: the inside is where
// cross(edge, p - a) <= 0), within a small tolerance.
bool Inside(const OutlinePolygon& polygon, glm::vec2 size, glm::vec2 point) {
    for (int i = 0; i < polygon.count; ++i) {
        glm::vec2 a = polygon.corners[i] * size;
        glm::vec2 b = polygon.corners[(i + 1) % polygon.count] * size;
        glm::vec2 edge = b - a;
        glm::vec2 to = point - a;
        if (edge.x * to.y - edge.y * to.x > 1e-3f * glm::length(edge)) {
            return false;
        }
    }
    return polygon.count >= 3;
}

float Area(const OutlinePolygon& polygon) {
    float twice = 0.0f;
    for (int i = 0; i < polygon.count; ++i) {
        glm::vec2 a = polygon.corners[i];
        glm::vec2 b = polygon.corners[(i + 1) % polygon.count];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) * 0.5f;
}

struct ShapeCase {
    const char* name;
    int width, height;
    std::function<bool(int, int)> ink;  // pixels with alpha
    float largestArea;                  // share of the image the polygon may cover at margin 0
};

Bitmap Paint(const ShapeCase& shape) {
    Bitmap image(shape.width, shape.height);
    for (int y = 0; y < shape.height; ++y) {
        for (int x = 0; x < shape.width; ++x) {
            if (shape.ink(x, y)) {
                image.BlendPixel(x, y, {1.0f, 0.5f, 0.2f, 1.0f}, 0.02f);  // faint ink counts as much
            }
        }
    }
    return image;
}

class SpriteOutlines : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(SpriteOutlines, HoldEveryPixelThatShowsAndWhatFilteringReaches) {
    const ShapeCase& shape = GetParam();
    Bitmap image = Paint(shape);
    platform::SpriteOutline outline = platform::OutlineOf(image);
    ASSERT_FALSE(outline.Empty());
    glm::vec2 size(shape.width, shape.height);
    EXPECT_LE(Area(platform::OutlineCorners(outline, size, 0.0f)), shape.largestArea + 1e-3f);
    for (float margin : {0.0f, 2.5f, 7.0f}) {
        OutlinePolygon polygon = platform::OutlineCorners(outline, size, margin);
        ASSERT_GE(polygon.count, 3);
        ASSERT_LE(polygon.count, 8);
        for (int i = 0; i < polygon.count; ++i) {
            EXPECT_GE(polygon.corners[i].x, -1e-6f);
            EXPECT_LE(polygon.corners[i].x, 1.0f + 1e-6f);
            EXPECT_GE(polygon.corners[i].y, -1e-6f);
            EXPECT_LE(polygon.corners[i].y, 1.0f + 1e-6f);
        }
        // Every corner of every inked pixel's square, pushed out by the margin each way (what a filter
        // that far reaches), stays inside the polygon where it lies inside the image.
        for (int y = 0; y < shape.height; ++y) {
            for (int x = 0; x < shape.width; ++x) {
                if (!shape.ink(x, y)) {
                    continue;
                }
                for (glm::vec2 corner : {glm::vec2(-margin), glm::vec2(1.0f + margin, -margin),
                                         glm::vec2(1.0f + margin), glm::vec2(-margin, 1.0f + margin)}) {
                    glm::vec2 point = glm::clamp(glm::vec2(x, y) + corner, glm::vec2(0.0f), size);
                    ASSERT_TRUE(Inside(polygon, size, point))
                        << shape.name << ": pixel " << x << "," << y << " at margin " << margin;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, SpriteOutlines,
    ::testing::Values(
        // A round fruit in a square cell: the corners are cut off, not only the margins.
        ShapeCase{"Disc", 64, 64,
                  [](int x, int y) { return glm::length(glm::vec2(x, y) + 0.5f - glm::vec2(32.0f)) < 24.0f; },
                  0.48f},
        // Tall and narrow, off the middle.
        ShapeCase{"Bar", 40, 80, [](int x, int y) { return x >= 4 && x < 12 && y >= 10 && y < 70; }, 0.16f},
        // A triangle: the cut runs along its long side.
        ShapeCase{"Triangle", 50, 50, [](int x, int y) { return x + y < 45; }, 0.45f},
        // Filling the image: the polygon is the whole image.
        ShapeCase{"Full", 16, 16, [](int, int) { return true; }, 1.0f},
        // A single pixel in a corner.
        ShapeCase{"Speck", 30, 30, [](int x, int y) { return x == 29 && y == 0; }, 0.0012f}),
    [](const ::testing::TestParamInfo<ShapeCase>& param) { return std::string(param.param.name); });

TEST(SpriteOutlinesEdge, AnEmptyImageHasNoPolygonAndAtlasRegionsCarryTheirOutline) {
    Bitmap empty(20, 20);
    EXPECT_TRUE(platform::OutlineOf(empty).Empty());
    EXPECT_EQ(platform::OutlineCorners(platform::OutlineOf(empty), {20.0f, 20.0f}, 3.0f).count, 0);

    platform::AtlasPages pages(128, 8);
    Bitmap dot(10, 10);
    dot.BlendPixel(3, 4, {1.0f, 1.0f, 1.0f, 1.0f}, 1.0f);
    platform::AtlasRegion region = pages.Add(dot);
    EXPECT_EQ(region.outline.box, glm::vec4(3.0f, 4.0f, 4.0f, 5.0f)) << "in the image's own pixels";
}

TEST(SpriteOutlinesEdge, MarginCoversWhatTheMipLevelInUseReaches) {
    // Bilinear within the nearest level k reaches 1.5 * 2^k base pixels, plus one for rounding.
    struct Case {
        float texelsPerPixel;
        float margin;
    };
    for (Case c : {Case{0.25f, 2.5f}, Case{1.0f, 2.5f}, Case{1.3f, 2.5f}, Case{2.0f, 4.0f}, Case{4.0f, 7.0f},
                   Case{8.0f, 13.0f}, Case{100.0f, 13.0f}}) {
        EXPECT_FLOAT_EQ(platform::OutlineMargin(c.texelsPerPixel), c.margin) << c.texelsPerPixel;
    }
}

}  // namespace
