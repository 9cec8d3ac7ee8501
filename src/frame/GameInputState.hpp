// GameInputState: the input state of a level in play; every press and release on the board is sent.
#pragma once

#include "frame/TouchInputState.hpp"

#include <cstdint>

// The plate and slot under the pointer; -1 and -1 when the pointer is over the UI or hits no slot.
struct ClickTarget {
    int32_t plateIndex = -1;
    int32_t slotIndex = -1;
    // A slot's collider was hit (the indices come from its ClickDataProxy).
    bool hitSlot = false;
};

class GameInputState : public TouchInputState {
public:
    void Update() override;
    // Sends msg with [plate, slot] of whatever is under the pointer.
    void Click(SendType msg) override;

    // The object under the pointer (ToolMgr::ClickObj) read through its ClickDataProxy.
    static ClickTarget HitTest();
};
