/*
 * Decodes an image file with a private copy of stb_image and measures colour distance as summed
 * RGB differences. ReadPng hands the decoder's buffer to the Png, and At and DistanceAt index into
 * it, so Loaded() must be true first.
 */
#include "support/Png.hpp"

#include <cstdlib>

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace testsupport {

glm::ivec4 Png::At(int x, int y) const {
    // Rows are packed at four bytes a pixel: in a 10 pixel wide image, (2, 1) starts at byte (1 *
    // 10 + 2) * 4 = 48.
    const unsigned char* p =
        pixels.get() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {p[0], p[1], p[2], p[3]};
}

int Png::DistanceAt(float fx, float fy, std::array<int, 3> rgb) const {
    // Scaling by width - 1 keeps 1.0 on the last column.
    int x = static_cast<int>(fx * static_cast<float>(width - 1));
    int y = static_cast<int>(fy * static_cast<float>(height - 1));
    glm::ivec4 p = At(x, y);
    return std::abs(p.r - rgb[0]) + std::abs(p.g - rgb[1]) + std::abs(p.b - rgb[2]);
}

Png ReadPng(const std::filesystem::path& file) {
    Png png;
    int channels = 0;
    png.pixels = {stbi_load(file.string().c_str(), &png.width, &png.height, &channels, 4), stbi_image_free};
    return png;
}

int Distance(glm::ivec4 a, glm::ivec4 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

}  // namespace testsupport
