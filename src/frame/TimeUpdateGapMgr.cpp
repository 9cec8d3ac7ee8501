// TimeUpdateGapMgr: the once-a-second gate.
#include "frame/TimeUpdateGapMgr.hpp"

#include "platform/core/Time.hpp"

void TimeUpdateGapMgr::Update() {
    // The subtraction comes first and tests for "greater than", so the first frame is open and a
    // timer that lands exactly on 1.0 stays open one frame more.
    if (timer > 1.0f) {
        timer -= 1.0f;
    }
    timer += platform::Time::DeltaTime();
}
