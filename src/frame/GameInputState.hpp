// GameInputState: the input state of a level in play; every press and release on the board is sent.
#pragma once

#include "frame/TouchInputState.hpp"

#include <glm/vec2.hpp>

#include <cstdint>

// The plate and slot under the pointer; -1 and -1 when the pointer is over the UI or hits no slot.
struct ClickTarget {
    int32_t plateIndex = -1;
    int32_t slotIndex = -1;
    // A slot's collider was hit (the indices come from its ClickDataProxy).
    bool hitSlot = false;
    // No slot was hit but the pointer is over a plate's drop area (slotIndex -1: the rules pick one).
    bool onPlate = false;
};

// Two ways to move a fruit, which never conflict:
// - a drag: press on a fruit, move, release over the target plate (PlayerClickDown, then PlayerClickUp);
// - a tap: a press on a fruit that is released within kTapSlop pixels of where it went down lifts the
//   fruit and keeps it lifted; the next press drops it on the plate under the pointer, or puts it back
//   when it lands on its own plate or on no plate at all (one PlayerClickUp, sent on that press; its
//   release sends nothing).
class GameInputState : public TouchInputState {
public:
    // How far a press may wander, in screen pixels, and still count as a tap.
    static constexpr float kTapSlop = 8.0f;

    void Update() override;
    // Sends msg with [plate, slot] of whatever is under the pointer.
    void Click(SendType msg) override;

    // The object under the pointer (ToolMgr::ClickObj) read through its ClickDataProxy. A drop
    // (forDrop) that meets no slot falls back on the plate whose drop area is under the pointer.
    static ClickTarget HitTest(bool forDrop = false);
    // The drop fallback alone: fills target with the plate under the screen point, if any.
    static void DropOnPlate(glm::vec2 screen, ClickTarget& target);

    // A fruit lifted by a tap waits for the press that drops it.
    [[nodiscard]] bool TapHolding() const { return m_tapHeld; }
    // Drops the tap's hold without sending anything (the rules have put the fruit back themselves).
    void ForgetTap() { m_tapHeld = false; }

    // Where a fruit lifted by a tap (or a key) goes: the plate under target, or back to its own slot when
    // target is its own plate or no plate. Sends PlayerClickUp.
    void DropHeld(const ClickTarget& target);
    // Picks up the fruit of target (PlayerClickDown) and keeps it lifted as a tap does.
    void LiftAt(const ClickTarget& target);

private:
    ClickTarget m_pressed;  // where the pending press (or the tap's lift) went down
    glm::vec2 m_pressAt{0.0f};
    bool m_wandered = false;  // the pending press moved further than kTapSlop: a drag
    bool m_tapHeld = false;
};
