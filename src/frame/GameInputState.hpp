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

class GameInputState : public TouchInputState {
public:
    void Update() override;
    // Sends msg with [plate, slot] of whatever is under the pointer.
    void Click(SendType msg) override;

    // The object under the pointer (ToolMgr::ClickObj) read through its ClickDataProxy. A release
    // (forDrop) that meets no slot falls back on the plate whose drop area is under the pointer.
    static ClickTarget HitTest(bool forDrop = false);
    // The drop fallback alone: fills target with the plate under the screen point, if any.
    static void DropOnPlate(glm::vec2 screen, ClickTarget& target);
};
