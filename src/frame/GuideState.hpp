// GuideState: the input state of the guided first level; the tutorial step decides what reaches the rules.
#pragma once

#include "frame/PlayerInputState.hpp"
#include "frame/SendType.hpp"

class GuideState : public PlayerInputState {
public:
    // A press was seen and its release is still to come. Survives a change of input state.
    bool HasDown = false;

    // Only while the game state is Battle; presses and releases are tracked as in GasmeState.
    void Update() override;

    // A miss sends [-1, -1]; a slot hit is sent only when the current tutorial step accepts it, with the
    // indices as the step left them.
    void Click(SendType msg);
};
