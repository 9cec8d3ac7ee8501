// GuideStep: one step of the guided first level.
#pragma once

#include "frame/SendType.hpp"

// GuideMgr runs the current step: Start when it begins, Update every frame (from Launch, after the game
// state machine), End when it is left. CheckInput filters a touch on a fruit slot for GuideState.
class GuideStep {
public:
    virtual ~GuideStep() = default;

    virtual void Start() {}
    virtual void Update() {}
    virtual void End() {}
    // False drops the touch; true lets it through with the indices as the step left them (a step may
    // rewrite them, for example to -1 and -1).
    virtual bool CheckInput(SendType msg, int& plateIndex, int& FruitIndex) = 0;
};
