// GasmeState: the input state of a level in play; every press and release on the board is sent.
#pragma once

#include "frame/PlayerInputState.hpp"
#include "frame/SendType.hpp"

#include <cstdint>

// The plate and slot under the pointer; -1 and -1 when the pointer is over the UI or hits no slot.
struct ClickTarget {
    int32_t plateIndex = -1;
    int32_t slotIndex = -1;
    // A slot's collider was hit (the indices come from its ClickDataProxy).
    bool hitSlot = false;
};

class GasmeState : public PlayerInputState {
public:
    // A press was seen and its release is still to come. Survives a change of input state.
    bool HasDown = false;

    // A press sends PlayerClickDown; a release after a seen press clears DrawTr of PlayerInputMgr and
    // sends PlayerClickUp. A press and release in one frame are handled in that order.
    void Update() override;

    // Hit-tests the current pointer position and sends msg with [plate, slot].
    void Click(SendType msg);

    // The object under the pointer (ToolMgr::ClickObj) read through its ClickDataProxy.
    static ClickTarget HitTest();
};
