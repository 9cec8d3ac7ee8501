// GuideState: the input state of the guided first level; the tutorial step decides what reaches the rules.
#pragma once

#include "frame/GameInputState.hpp"
#include "frame/TouchInputState.hpp"

class GuideState : public TouchInputState {
public:
    // Only while the game state is Battle; presses and releases are tracked as in GameInputState.
    void Update() override;

    // A miss sends [-1, -1]; a slot hit (or a release over a plate) is sent only when the current tutorial
    // step accepts it, with the indices as the step left them.
    void Click(SendType msg) override;

    // As GameInputState's, except that the guide window's own dim layer and blocker do not hide the board:
    // other UI in front of the pointer still does. A release (forDrop) over a plate but no slot gives
    // that plate with slot -1.
    static ClickTarget HitTest(bool forDrop = false);
};
