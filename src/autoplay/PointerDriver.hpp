// PointerDriver: a finger that taps and drags over frames, fed to the engine's pointer input, and a hand on
// the keyboard.
#pragma once

#include "platform/input/Input.hpp"

#include <glm/vec2.hpp>

#include <deque>

namespace autoplay {

// Points are the game's screen pixels (where ScreenLocator finds things); the finger touches the display at
// the matching place (Screen::ToDisplay), so what it plays goes through the display's column mapping as a
// real touch does. Gestures are queued and played one event per frame at most, so the game sees the press,
// the moves and the release in separate frames as it would from a real finger. Step once per frame, before
// the engine's next frame begins (any Update does: fed events are applied at the start of the next frame).
class PointerDriver {
public:
    // Frames a drag takes from press to release (the moves in between are spread evenly).
    static constexpr int kDragFrames = 6;

    void Tap(glm::vec2 point);
    // A key pressed (one frame to itself, as any queued event).
    void Press(platform::Key key);
    void Drag(glm::vec2 from, glm::vec2 to, int frames = kDragFrames);
    // Nothing happens for this many frames after what is queued.
    void Pause(int frames);
    // Feeds the next queued event, if its frame has come.
    void Step();
    [[nodiscard]] bool Busy() const { return !m_steps.empty(); }
    // Drops what is queued; a pressed finger is lifted where it is.
    void Cancel();

private:
    enum class Kind { Down, Move, Up, Key, Idle };
    struct Event {
        Kind kind = Kind::Idle;
        glm::vec2 point{0.0f};
        platform::Key key = platform::Key::Select;
    };
    std::deque<Event> m_steps;
    bool m_pressed = false;
    glm::vec2 m_last{0.0f};
};

}  // namespace autoplay
