// Pixel operations and signed distances of Bitmap.
#include "platform/render/Bitmap.hpp"

#include <glm/geometric.hpp>

namespace platform {
namespace {

// Edits premultiplied RGBA8 pixels and supplies the distance functions that shapes are painted
// from. Blending and scaling work in floats and come back through ToByte, which clamps to 0..1 and
// rounds to the nearest byte. The drawing methods skip target pixels outside the bitmap, but At
// itself checks nothing, so reads must stay in range.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

// Divides the colour by alpha to undo the premultiplying: bytes 64, 0, 0, 128 give red 0.5 at
// alpha of about 0.5. Alpha 0 returns all zeros, which avoids dividing by zero.
glm::vec4 Bitmap::Straight(int x, int y) const {
    const uint8_t* p = At(x, y);
    float a = static_cast<float>(p[3]) / 255.0f;
    if (a <= 0.0f) {
        return glm::vec4(0.0f);
    }
    return {static_cast<float>(p[0]) / 255.0f / a, static_cast<float>(p[1]) / 255.0f / a,
            static_cast<float>(p[2]) / 255.0f / a, a};
}

void Bitmap::BlendPixel(int x, int y, glm::vec4 straight, float coverage) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return;
    }
    uint8_t* p = At(x, y);
    // Half coverage of opaque white over opaque black gives grey 128 and keeps alpha at 255.
    float a = std::clamp(straight.a * coverage, 0.0f, 1.0f);
    float keep = 1.0f - a;
    for (int c = 0; c < 3; ++c) {
        p[c] = ToByte(straight[c] * a + static_cast<float>(p[c]) / 255.0f * keep);
    }
    p[3] = ToByte(a + static_cast<float>(p[3]) / 255.0f * keep);
}

void Bitmap::Blit(const Bitmap& src, int x, int y) {
    for (int row = 0; row < src.Height(); ++row) {
        int ty = y + row;
        if (ty < 0 || ty >= m_height) {
            continue;
        }
        for (int column = 0; column < src.Width(); ++column) {
            int tx = x + column;
            if (tx >= 0 && tx < m_width) {
                // Overwrites alpha too, so transparent source pixels erase what was there.
                std::copy_n(src.At(column, row), 4, At(tx, ty));
            }
        }
    }
}

void Bitmap::DrawScaled(const Bitmap& src, int x, int y, int w, int h, glm::vec4 tint) {
    if (src.Empty() || w <= 0 || h <= 0) {
        return;
    }
    // The smaller ratio fits both sides: 100 x 50 into 50 x 50 scales by 0.5 to 50 x 25, set 12
    // rows down.
    float scale = std::min(static_cast<float>(w) / static_cast<float>(src.Width()),
                           static_cast<float>(h) / static_cast<float>(src.Height()));
    int dw = std::max(1, static_cast<int>(std::lround(static_cast<float>(src.Width()) * scale)));
    int dh = std::max(1, static_cast<int>(std::lround(static_cast<float>(src.Height()) * scale)));
    int ox = x + (w - dw) / 2;
    int oy = y + (h - dh) / 2;
    // Box filter over each destination pixel's footprint: good for the 2x-8x shrinking sprites need.
    float step = 1.0f / scale;
    for (int dy = 0; dy < dh; ++dy) {
        float sy0 = static_cast<float>(dy) * step;
        float sy1 = std::min(sy0 + step, static_cast<float>(src.Height()));
        for (int dx = 0; dx < dw; ++dx) {
            float sx0 = static_cast<float>(dx) * step;
            float sx1 = std::min(sx0 + step, static_cast<float>(src.Width()));
            glm::vec4 sum(0.0f);
            float weight = 0.0f;
            for (int sy = static_cast<int>(sy0); sy < static_cast<int>(std::ceil(sy1)); ++sy) {
                // Height of this source row inside the footprint. With step 1.5, destination pixel
                // 1 spans 1.5 to 3, so source 1 weighs 0.5 and source 2 weighs 1.
                float wy = std::min(sy1, static_cast<float>(sy + 1)) - std::max(sy0, static_cast<float>(sy));
                for (int sx = static_cast<int>(sx0); sx < static_cast<int>(std::ceil(sx1)); ++sx) {
                    float wx =
                        std::min(sx1, static_cast<float>(sx + 1)) - std::max(sx0, static_cast<float>(sx));
                    const uint8_t* p = src.At(std::min(sx, src.Width() - 1), std::min(sy, src.Height() - 1));
                    float wgt = wx * wy;
                    sum += glm::vec4(p[0], p[1], p[2], p[3]) * wgt;
                    weight += wgt;
                }
            }
            if (weight <= 0.0f) {
                continue;
            }
            // The tint acts on premultiplied values, so a fade needs the same factor in all four
            // channels.
            glm::vec4 premultiplied = sum / (weight * 255.0f) * tint;
            int tx = ox + dx;
            int ty = oy + dy;
            if (tx >= 0 && ty >= 0 && tx < m_width && ty < m_height) {
                uint8_t* out = At(tx, ty);
                for (int c = 0; c < 4; ++c) {
                    out[c] = ToByte(premultiplied[c]);
                }
            }
        }
    }
}

void Bitmap::Extrude(int x, int y, int w, int h, int pad) {
    if (w <= 0 || h <= 0) {
        return;
    }
    for (int ty = y - pad; ty < y + h + pad; ++ty) {
        for (int tx = x - pad; tx < x + w + pad; ++tx) {
            if (tx < 0 || ty < 0 || tx >= m_width || ty >= m_height) {
                continue;
            }
            if (tx >= x && tx < x + w && ty >= y && ty < y + h) {
                continue;
            }
            // Takes the nearest pixel of the rectangle, so corners repeat the corner pixel. The
            // rectangle must lie inside the bitmap, since this read is unchecked.
            int sx = std::clamp(tx, x, x + w - 1);
            int sy = std::clamp(ty, y, y + h - 1);
            std::copy_n(At(sx, sy), 4, At(tx, ty));
        }
    }
}

Bitmap HalfSize(const Bitmap& source) {
    Bitmap half(std::max(1, (source.Width() + 1) / 2), std::max(1, (source.Height() + 1) / 2));
    for (int y = 0; y < half.Height(); ++y) {
        // At an odd size the last row counts twice: height 5 gives 3, and row 2 reads row 4 for
        // both. The source must not be empty.
        int y0 = std::min(y * 2, source.Height() - 1);
        int y1 = std::min(y * 2 + 1, source.Height() - 1);
        for (int x = 0; x < half.Width(); ++x) {
            int x0 = std::min(x * 2, source.Width() - 1);
            int x1 = std::min(x * 2 + 1, source.Width() - 1);
            const uint8_t* a = source.At(x0, y0);
            const uint8_t* b = source.At(x1, y0);
            const uint8_t* c = source.At(x0, y1);
            const uint8_t* d = source.At(x1, y1);
            uint8_t* out = half.At(x, y);
            for (int k = 0; k < 4; ++k) {
                out[k] = static_cast<uint8_t>((a[k] + b[k] + c[k] + d[k] + 2) / 4);
            }
        }
    }
    return half;
}

float SdCircle(glm::vec2 p, float radius) {
    return glm::length(p) - radius;
}

float SdRoundBox(glm::vec2 p, glm::vec2 half, float radius) {
    radius = std::min({radius, half.x, half.y});
    // Measured from the inner box whose corners are the arc centres. With half (10, 5) and radius
    // 2, the point (13, 0) gives q (5, -3) and distance 3.
    glm::vec2 q = glm::abs(p) - half + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float SdSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth) {
    glm::vec2 pa = p - a;
    glm::vec2 ba = b - a;
    // Clamping to the ends gives round caps; the floor on the divisor turns a segment of no length
    // into a circle.
    float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-6f), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - halfWidth;
}

float SdConvex(glm::vec2 p, const glm::vec2* points, int count) {
    float area = 0.0f;
    for (int i = 0; i < count; ++i) {
        glm::vec2 a = points[i];
        glm::vec2 b = points[(i + 1) % count];
        area += a.x * b.y - b.x * a.y;
    }
    // The sign of the area tells the winding, so the normals below point outwards either way.
    // Neighbouring points must differ, or their edge has no direction.
    float side = area > 0.0f ? -1.0f : 1.0f;
    float d = -1e9f;
    for (int i = 0; i < count; ++i) {
        glm::vec2 a = points[i];
        glm::vec2 b = points[(i + 1) % count];
        glm::vec2 edge = glm::normalize(b - a);
        glm::vec2 outward = glm::vec2(-edge.y, edge.x) * side;
        // The farthest edge line wins, so the result is negative only for a point inside all of
        // them.
        d = std::max(d, glm::dot(p - a, outward));
    }
    return d;
}

}  // namespace platform
