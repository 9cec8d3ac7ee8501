// Screen: the display (the whole drawable area, set by the backend) and the game's screen inside it (see
// platform/input/Input.hpp for the axes).
//
// The game is a portrait game. On a display wider than MaxAspect (width / height) it plays in a centred
// column of that shape, full height; the bands either side belong to no one but the renderer, which fills
// them. Everything the game sees as "the screen" is that column: Width, Height and Size, every camera's
// screen-world conversion, every canvas, every hit test, every pointer position. On a display of
// MaxAspect or narrower the column is the whole display.
#pragma once

#include <glm/vec2.hpp>

#include <cstdint>

namespace platform {

// A rectangle of display pixels: origin top-left, y down.
struct ScreenColumn {
    glm::ivec2 origin{0};
    glm::ivec2 size{1};
};

class Screen {
public:
    // The widest shape the game is laid out for (3:4).
    static constexpr float MaxAspect = 0.75f;

    // The game's screen (the column), pixels.
    [[nodiscard]] static int Width() { return s_column.size.x; }
    [[nodiscard]] static int Height() { return s_column.size.y; }
    [[nodiscard]] static glm::ivec2 Size() { return s_column.size; }
    // The whole drawable area, pixels, and the column inside it.
    [[nodiscard]] static glm::ivec2 DisplaySize() { return s_display; }
    [[nodiscard]] static ScreenColumn Column() { return s_column; }
    // Bumped whenever Size() or DisplaySize() changes, so a layout can tell it has to be redone.
    [[nodiscard]] static uint32_t Revision() { return s_revision; }

    // The column of a display of that size: the whole display up to MaxAspect, else the centred band of
    // MaxAspect (at least 1x1).
    [[nodiscard]] static ScreenColumn ColumnOf(glm::ivec2 display);
    // Display pixels to the game's screen pixels and back. A display point outside the column maps outside
    // [0, Size()).
    [[nodiscard]] static glm::vec2 FromDisplay(glm::vec2 display) {
        return display - glm::vec2(s_column.origin);
    }
    [[nodiscard]] static glm::vec2 ToDisplay(glm::vec2 screen) { return screen + glm::vec2(s_column.origin); }

    // Backends: at start-up and whenever the drawable size changes. Clamped to at least 1x1; the column
    // follows (ColumnOf).
    static void SetDisplaySize(glm::ivec2 size);
    // A display that is all game screen, whatever its shape (tests of cameras and canvases at any size).
    static void SetSize(glm::ivec2 size);

private:
    static void Set(glm::ivec2 display, ScreenColumn column);

    static inline glm::ivec2 s_display{540, 960};
    static inline ScreenColumn s_column{{0, 0}, {540, 960}};
    static inline uint32_t s_revision = 0;
};

}  // namespace platform
