// Input: the primary pointer's state for the current frame, and the queue the backend (or a test) feeds.
#pragma once

#include <glm/vec2.hpp>

#include <cstddef>

namespace platform {

// The keys the game plays with: the arrows, Space or Enter (Select), and 1, 2, 3 (the three props).
enum class Key { Left, Right, Up, Down, Select, Prop1, Prop2, Prop3 };

// Screen coordinates, for the whole program (this is the one place they are defined): pixels of the
// game's screen (physical pixels on high-DPI screens, the same units as Screen::Width/Height), origin
// at its top-left corner, x to the right, y downwards. Cameras and canvases convert from these. The game's
// screen is the column of the display (Screen.hpp); it is the whole display up to a 3:4 shape.
//
// Feeding takes display pixels (what a window or a finger reports, origin at the display's top-left) and
// maps them into the column, so PointerPosition and every hit test are in screen coordinates; a point in
// the bands beside the column lies outside [0, Screen::Size()) and hits nothing.
//
// The primary pointer is the left mouse button or the first finger. Events are queued by the backend as
// they arrive and applied by BeginFrame at the start of each frame. A frame shows at most one edge (down
// or up): a press and release that arrive within one frame are seen as down in that frame and up in the
// next, each at its own position, so a quick tap is never lost and hit tests see where it happened.
class Input {
public:
    // The pointer went down during this frame.
    [[nodiscard]] static bool PointerDown() { return s_down; }
    // The pointer went up during this frame.
    [[nodiscard]] static bool PointerUp() { return s_up; }
    // The pointer is pressed (true from its down frame up to, not including, its up frame).
    [[nodiscard]] static bool PointerHeld() { return s_held; }
    // Last known position, screen pixels (see above).
    [[nodiscard]] static glm::vec2 PointerPosition() { return s_position; }
    // The pointer moved (or went down or up somewhere else) during this frame.
    [[nodiscard]] static bool PointerMoved() { return s_moved; }
    // The key went down during this frame (at most one key a frame, in the order they came).
    [[nodiscard]] static bool KeyPressed(Key key) { return s_key == static_cast<int>(key); }
    [[nodiscard]] static bool AnyKeyPressed() { return s_key >= 0; }
    static void FeedKey(Key key);
    // The player asked to go back one step during this frame (Esc on a keyboard, the browser's back). One
    // request a frame; more that arrive together wait for the following frames.
    [[nodiscard]] static bool BackPressed() { return s_back; }

    // --- feeding (backend, tests) --------------------------------------------------------------------
    // Display pixels (see above). A press while already pressed, or a release while not pressed, is
    // ignored.
    static void FeedPointerDown(glm::vec2 position);
    static void FeedPointerUp(glm::vec2 position);
    static void FeedPointerMove(glm::vec2 position);
    static void FeedBack();

    // Engine, once per frame after the backend's events: clears last frame's edges and applies queued
    // events up to and including the first one that makes an edge; the rest wait for the next frame.
    static void BeginFrame();
    // Back to start-up state with an empty queue (engine start, tests).
    static void Reset();
    // Events still queued (tests).
    [[nodiscard]] static size_t PendingEvents();

private:
    static inline bool s_down = false;
    static inline bool s_up = false;
    static inline bool s_held = false;
    static inline bool s_back = false;
    static inline int s_backQueued = 0;
    static inline glm::vec2 s_position{0.0f};
    static inline bool s_moved = false;
    static inline int s_key = -1;
};

}  // namespace platform
