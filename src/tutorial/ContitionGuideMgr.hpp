// ContitionGuideMgr: the one-time hints that wait for a condition (the chest hint).
#pragma once

#include "frame/Singleton.hpp"

// Not run yet: Init sets up no hint and Update has nothing to step.
class ContitionGuideMgr : public Singleton<ContitionGuideMgr> {
public:
    void Init() {}
    void Clear() {}
    // Every frame, from Launch, after the tutorial step.
    void Update() {}

private:
    friend class Singleton<ContitionGuideMgr>;
    ContitionGuideMgr() = default;
};
