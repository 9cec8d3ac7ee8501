// SpriteOutline: the octagon (a box with its corners cut at 45 degrees) around the pixels of an image that
// are not fully transparent, and the polygon a sprite is drawn as so that its empty margins and corners cost
// no fill. No GL here.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace platform {

class Bitmap;

// In the image's pixels from its top-left corner (pixel (x, y) covers x..x+1, y..y+1): every pixel with
// alpha lies where box.x <= x <= box.z, box.y <= y <= box.w, sum.x <= x + y <= sum.y and
// difference.x <= x - y <= difference.y. An image without such a pixel has box.z < box.x.
struct SpriteOutline {
    glm::vec4 box{0.0f, 0.0f, -1.0f, -1.0f};
    glm::vec2 sum{0.0f};
    glm::vec2 difference{0.0f};

    [[nodiscard]] bool Empty() const { return box.z < box.x; }
};

[[nodiscard]] SpriteOutline OutlineOf(const Bitmap& image);

// The outline grown by margin pixels every way (what filtering and mipmaps reach around a pixel) and kept
// inside the image of size pixels, as 0 (empty) or 3 to 8 convex corners counter-clockwise on screen (y
// down), each given as a fraction of the image's width and height from its top-left corner.
struct OutlinePolygon {
    glm::vec2 corners[8];
    int count = 0;
};
[[nodiscard]] OutlinePolygon OutlineCorners(const SpriteOutline& outline, glm::vec2 size, float margin);

// Pixels a sprite's outline must grow by when the sprite is drawn texelsPerPixel texels to a screen pixel:
// bilinear filtering within the nearest of the atlas's mipmap levels (1 to 3 below the base) reaches one
// texel of that level plus the level's own box filter.
[[nodiscard]] float OutlineMargin(float texelsPerPixel);

}  // namespace platform
