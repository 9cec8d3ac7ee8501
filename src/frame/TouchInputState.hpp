// TouchInputState: the press-and-release tracking shared by the input states that send board touches.
#pragma once

#include "frame/PlayerInputState.hpp"
#include "frame/SendType.hpp"

class TouchInputState : public PlayerInputState {
public:
    // A press was seen and its release is still to come. Survives a change of input state.
    bool HasDown = false;

    // Hit-tests the current pointer position and sends (or not) msg with [plate, slot].
    virtual void Click(SendType msg) = 0;

protected:
    // A press sends PlayerClickDown; a release after a seen press clears DrawTr of PlayerInputMgr and
    // sends PlayerClickUp. A press and release in one frame are handled in that order.
    void TrackPointer();
};
