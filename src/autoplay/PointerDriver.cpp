// PointerDriver: a finger that taps and drags over frames, fed to the engine's pointer input.
#include "autoplay/PointerDriver.hpp"

#include "platform/core/Screen.hpp"
#include "platform/input/Input.hpp"

namespace autoplay {

// Gestures are broken into small events on one queue, so they play in the order they were
// requested. Step takes one event per call and feeds it to the engine's input, remembering whether
// the finger is down and where it last was; Cancel relies on both.
void PointerDriver::Tap(glm::vec2 point) {
    m_steps.push_back({Kind::Move, point});
    m_steps.push_back({Kind::Down, point});
    m_steps.push_back({Kind::Up, point});
}

void PointerDriver::Press(platform::Key key) {
    m_steps.push_back({Kind::Key, {}, key});
}

void PointerDriver::Drag(glm::vec2 from, glm::vec2 to, int frames) {
    m_steps.push_back({Kind::Move, from});
    m_steps.push_back({Kind::Down, from});
    // Press and release use two frames: 6 leaves 4 moves, at 1/4, 1/2, 3/4 and the full way. Short
    // drags still get one move, which reaches the target.
    const int moves = frames > 2 ? frames - 2 : 1;
    for (int i = 1; i <= moves; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(moves);
        m_steps.push_back({Kind::Move, from + (to - from) * t});
    }
    m_steps.push_back({Kind::Up, to});
}

void PointerDriver::Pause(int frames) {
    for (int i = 0; i < frames; ++i) {
        m_steps.push_back({Kind::Idle, {}});
    }
}

void PointerDriver::Step() {
    if (m_steps.empty()) {
        return;
    }
    const Event event = m_steps.front();
    m_steps.pop_front();
    switch (event.kind) {
        case Kind::Down:
            platform::Input::FeedPointerDown(platform::Screen::ToDisplay(event.point));
            m_pressed = true;
            break;
        case Kind::Move:
            platform::Input::FeedPointerMove(platform::Screen::ToDisplay(event.point));
            break;
        case Kind::Up:
            platform::Input::FeedPointerUp(platform::Screen::ToDisplay(event.point));
            m_pressed = false;
            break;
        case Kind::Key:
            platform::Input::FeedKey(event.key);
            // Leaves m_last alone, since a key event's point is just the zero default.
            return;
        case Kind::Idle:
            return;
    }
    m_last = event.point;
}

void PointerDriver::Cancel() {
    m_steps.clear();
    // Clearing may have dropped the queued release, so it is fed here.
    if (m_pressed) {
        platform::Input::FeedPointerUp(platform::Screen::ToDisplay(m_last));
        m_pressed = false;
    }
}

}  // namespace autoplay
