// Screen: the size of the drawable area in pixels, set by the backend (see platform/input/Input.hpp for the
// axes).
#pragma once

#include <glm/vec2.hpp>

namespace platform {

class Screen {
public:
    [[nodiscard]] static int Width() { return s_size.x; }
    [[nodiscard]] static int Height() { return s_size.y; }
    [[nodiscard]] static glm::ivec2 Size() { return s_size; }
    // Backends only: at start-up and whenever the window's drawable size changes. Clamped to at least 1x1.
    static void SetSize(glm::ivec2 size) { s_size = {size.x < 1 ? 1 : size.x, size.y < 1 ? 1 : size.y}; }

private:
    static inline glm::ivec2 s_size{540, 960};
};

}  // namespace platform
