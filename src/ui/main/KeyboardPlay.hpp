// KeyboardPlay: playing a level with the keys: a cursor over the plates' slots, Space or Enter to pick up
// and put down, 1, 2 and 3 for the props.
#pragma once

#include "frame/Singleton.hpp"
#include "platform/core/Watched.hpp"

namespace platform {
class GameObject;
}  // namespace platform

// Works only while a level is played with the ordinary input state (GameInputState: not over a window,
// not in the guided level). The cursor is a ring over one slot of a plate in play. It appears on the first
// key press, where it was last (the first slot of the first plate at first), and hides on the first
// pointer move; the first press only shows it. Left and right step slot by slot along the row of plates
// (four plates of four slots), up and down move to the plate above or below at the same slot, stopping at
// the edges. Select picks up the fruit under the cursor the way a tap does; Select again drops it on the
// plate under the cursor (into that slot when it is free) under the same rules, back in its slot on its
// own plate. 1, 2 and 3 press the prop bar's buttons from
// left to right (freeze, hint, reorder), as a tap on them would. Both gestures send the same bus messages
// as the pointer, so the rules cannot tell keys from taps.
class KeyboardPlay : public Singleton<KeyboardPlay> {
public:
    // Every frame, from Launch, after the input state's own step.
    void Update();

    [[nodiscard]] bool CursorShown() const { return m_shown; }
    [[nodiscard]] int CursorPlate() const { return m_plate; }
    [[nodiscard]] int CursorSlot() const { return m_slot; }

private:
    friend class Singleton<KeyboardPlay>;
    KeyboardPlay() = default;

    void Move(int dx, int dy, int plates);
    void Select();
    void ShowCursor();

    bool m_shown = false;
    int m_plate = 0;
    int m_slot = 0;
    platform::Watched<platform::GameObject> m_cursor;
};
