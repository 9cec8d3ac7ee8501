// Bitmap: a CPU image of premultiplied RGBA8 pixels, and the anti-aliased shape painting the sprite atlas is
// drawn with at start-up (signed distances in pixels: negative inside, coverage from the distance).
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace platform {

class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height) : m_width(width), m_height(height), m_pixels(Size(width, height), 0) {}

    [[nodiscard]] int Width() const { return m_width; }
    [[nodiscard]] int Height() const { return m_height; }
    [[nodiscard]] bool Empty() const { return m_width <= 0 || m_height <= 0; }
    // Row 0 is the top row; 4 bytes a pixel, premultiplied.
    [[nodiscard]] const uint8_t* Data() const { return m_pixels.data(); }
    [[nodiscard]] uint8_t* Data() { return m_pixels.data(); }
    [[nodiscard]] uint8_t* At(int x, int y) { return &m_pixels[(static_cast<size_t>(y) * m_width + x) * 4]; }
    [[nodiscard]] const uint8_t* At(int x, int y) const {
        return &m_pixels[(static_cast<size_t>(y) * m_width + x) * 4];
    }
    // Straight (not premultiplied) colour 0..1 of a pixel, for tests and resampling.
    [[nodiscard]] glm::vec4 Straight(int x, int y) const;

    // Source-over of a straight colour with extra coverage 0..1.
    void BlendPixel(int x, int y, glm::vec4 straight, float coverage);
    // Copies src (premultiplied) with its top-left at (x, y), clipped.
    void Blit(const Bitmap& src, int x, int y);
    // Resampled copy of src scaled to fit w x h, aspect kept, centred; each channel multiplied by tint.
    void DrawScaled(const Bitmap& src, int x, int y, int w, int h, glm::vec4 tint);
    // Repeats the outermost pixels of the rectangle (x, y, w, h) outwards by pad pixels, so filtering
    // at a sprite's edge never mixes in its neighbour.
    void Extrude(int x, int y, int w, int h, int pad);

private:
    static size_t Size(int w, int h) { return w > 0 && h > 0 ? static_cast<size_t>(w) * h * 4 : 0; }

    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_pixels;
};

// Half the width and height (rounded up), each pixel the mean of the 2x2 block above it: one mipmap
// level of a premultiplied image.
[[nodiscard]] Bitmap HalfSize(const Bitmap& source);

// Signed distances (pixels) of the basic shapes, centred at the origin.
[[nodiscard]] float SdCircle(glm::vec2 p, float radius);
[[nodiscard]] float SdRoundBox(glm::vec2 p, glm::vec2 half, float radius);
[[nodiscard]] float SdSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth);
// Convex polygon, either winding; exact inside, a good approximation outside for anti-aliasing.
[[nodiscard]] float SdConvex(glm::vec2 p, const glm::vec2* points, int count);

// Paints colour(p) over the pixels of the box [x0, x1) x [y0, y1) with coverage from sdf(p); p is the
// pixel centre. soft > 0 widens the edge to a smooth ramp of that many pixels (shadows, glows).
template <typename Sdf, typename Colour>
void PaintShape(Bitmap& bitmap, int x0, int y0, int x1, int y1, Sdf sdf, Colour colour, float soft = 0.0f) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, bitmap.Width());
    y1 = std::min(y1, bitmap.Height());
    float ramp = std::max(soft, 1.0f);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            float d = sdf(p);
            float coverage = std::clamp(0.5f - d / ramp, 0.0f, 1.0f);
            if (soft > 0.0f) {
                coverage = coverage * coverage * (3.0f - 2.0f * coverage);
            }
            if (coverage > 0.0f) {
                bitmap.BlendPixel(x, y, colour(p), coverage);
            }
        }
    }
}

}  // namespace platform
