// GuideStep: one step of the guided first level.
#pragma once

#include <string_view>

#include "frame/SendType.hpp"

// GuideMgr runs the current step: Start when it begins, Update every frame (from Launch, after the game
// state machine), End when it is left. CheckInput filters a touch on a fruit slot for GuideState.
//
// A step moves the tutorial on with Finish, never with GuideMgr::NextStep directly: Finish does nothing
// once the step is no longer the current one, so a bus message or a delayed call that arrives after its
// End cannot end the step that replaced it. GuideMgr keeps every step object alive for the whole run, so
// code still on the stack (an Update that called Finish, a pending delayed unsubscribe) never touches a
// freed step.
class GuideStep {
public:
    virtual ~GuideStep() = default;

    virtual void Start() {}
    virtual void Update() {}
    virtual void End() {}
    // False drops the touch; true lets it through with the indices as the step left them (a step may
    // rewrite them, for example to -1 and -1).
    virtual bool CheckInput(SendType msg, int& plateIndex, int& FruitIndex) = 0;
    // The line the guide window shows while this step runs (a key of the language table; empty: none).
    [[nodiscard]] virtual std::string_view Caption() const { return {}; }

    // True from Start until the step is replaced.
    [[nodiscard]] bool IsCurrent() const;

protected:
    // Ends this step and starts the next, when this step is the current one.
    void Finish();
};
