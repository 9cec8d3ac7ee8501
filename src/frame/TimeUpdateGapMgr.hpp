// TimeUpdateGapMgr: the once-a-second gate that lets per-second displays skip the frames in between.
#pragma once

#include "frame/Singleton.hpp"

// Launch steps it first in every frame; readers ask UpdateAtThisFrame later in the same frame.
// It runs on scaled game time (platform::Time::DeltaTime()), so it slows and stops with the game.
class TimeUpdateGapMgr : public Singleton<TimeUpdateGapMgr> {
public:
    // Seconds since the gate last opened, plus up to one frame. Starts at 1.0 so the first frame opens.
    float timer = 1.0f;

    // Once per frame: drops a whole second once one has passed, then adds this frame's scaled time.
    void Update();
    // True on the frame in which a second has gathered (every frame when frames are a second or more).
    [[nodiscard]] bool UpdateAtThisFrame() const { return timer >= 1.0f; }
};
