// PlayerInputState: one way of turning this frame's pointer into board messages.
#pragma once

// The manager runs Update of the state on top of its stack once per frame, from Launch. Enter and Exit
// are hooks for entering and leaving; the manager never calls them.
class PlayerInputState {
public:
    virtual ~PlayerInputState() = default;

    virtual void Update() = 0;
    virtual void Enter() {}
    virtual void Exit() {}
};
