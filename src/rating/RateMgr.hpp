// RateMgr: the once-only request to rate the game, asked on the way back from a won level.
#pragma once

#include "frame/Singleton.hpp"

// Not run yet: Init subscribes to nothing, so ShowRate reaches no one.
class RateMgr : public Singleton<RateMgr> {
public:
    void Init() {}
    void Clear() {}

private:
    friend class Singleton<RateMgr>;
    RateMgr() = default;
};
