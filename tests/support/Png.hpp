// Reading a screenshot back in tests: RGBA pixels of a PNG file.
#pragma once

#include <glm/vec4.hpp>

#include <array>
#include <filesystem>
#include <memory>

namespace testsupport {

struct Png {
    int width = 0;
    int height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, nullptr};

    [[nodiscard]] bool Loaded() const { return pixels != nullptr; }
    // The RGBA pixel at (x, y), origin top left.
    [[nodiscard]] glm::ivec4 At(int x, int y) const;
    // Sum of the RGB differences from rgb (0..765) at a point given as fractions of the size.
    [[nodiscard]] int DistanceAt(float fx, float fy, std::array<int, 3> rgb) const;
};

// Nothing loaded (Loaded() false) when the file is missing or not a PNG.
Png ReadPng(const std::filesystem::path& file);

// Sum of the RGB differences of two pixels, 0..765.
int Distance(glm::ivec4 a, glm::ivec4 b);

}  // namespace testsupport
