// Input: the pointer event queue and the per-frame edge rule.
#include "platform/input/Input.hpp"

#include <deque>

#include "platform/core/Screen.hpp"

namespace platform {
namespace {

enum class PointerEventKind { Down, Up, Move };

struct PointerEvent {
    PointerEventKind kind;
    glm::vec2 position;
};

std::deque<PointerEvent>& Queue() {
    static std::deque<PointerEvent> queue;
    return queue;
}

std::deque<Key>& Keys() {
    static std::deque<Key> keys;
    return keys;
}

}  // namespace

void Input::FeedPointerDown(glm::vec2 position) {
    // The column's origin is subtracted on arrival, so a later change of display size does not
    // shift events already queued.
    Queue().push_back({PointerEventKind::Down, Screen::FromDisplay(position)});
}
void Input::FeedPointerUp(glm::vec2 position) {
    Queue().push_back({PointerEventKind::Up, Screen::FromDisplay(position)});
}
void Input::FeedPointerMove(glm::vec2 position) {
    Queue().push_back({PointerEventKind::Move, Screen::FromDisplay(position)});
}

void Input::FeedKey(Key key) {
    Keys().push_back(key);
}

void Input::FeedBack() {
    ++s_backQueued;
}

void Input::BeginFrame() {
    s_down = false;
    s_up = false;
    s_moved = false;
    // -1 stands for no key, because 0 is a real one (Key::Left).
    s_key = -1;
    if (!Keys().empty()) {
        s_key = static_cast<int>(Keys().front());
        Keys().pop_front();
    }
    // Requests are counted, not flagged: three fed together make s_back true for three frames in a
    // row.
    s_back = s_backQueued > 0;
    if (s_back) {
        --s_backQueued;
    }
    auto& queue = Queue();
    while (!queue.empty()) {
        PointerEvent event = queue.front();
        queue.pop_front();
        // Compared before s_position is overwritten, and never cleared inside the loop, so a
        // pointer that moves away and returns within one frame still counts as moved.
        if (event.position != s_position) {
            s_moved = true;
        }
        s_position = event.position;
        // With Down, Move, Up queued, this frame stops after Down; the next applies Move and Up
        // together. A second Down while held makes no edge, yet its position has already been
        // taken and the loop goes on.
        if (event.kind == PointerEventKind::Down && !s_held) {
            s_down = true;
            s_held = true;
            return;
        }
        if (event.kind == PointerEventKind::Up && s_held) {
            s_up = true;
            s_held = false;
            return;
        }
    }
}

void Input::Reset() {
    Queue().clear();
    Keys().clear();
    s_key = -1;
    s_moved = false;
    s_down = false;
    s_up = false;
    s_held = false;
    s_back = false;
    s_backQueued = 0;
    s_position = glm::vec2(0.0f);
}

size_t Input::PendingEvents() {
    // Counts pointer events only; waiting keys and back requests are not included.
    return Queue().size();
}

}  // namespace platform
