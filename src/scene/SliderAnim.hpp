// SliderAnim: eases a fill image towards a goal, reaching it within one second (the truck's progress bar).
#pragma once

#include "platform/core/Watched.hpp"

namespace platform {
class Image;
}

// A plain object stepped by its owner once per frame (CarView through SceneMgr).
class SliderAnim {
public:
    platform::Watched<platform::Image> slider;
    // The fill the bar heads for, 0 to 1.
    float GoalProcess = 0.0f;
    // Seconds since the goal was set; also the share of the remaining gap closed this frame.
    float V = 0.0f;

    explicit SliderAnim(platform::Image* image);
    void SetProcess(float process);
    // While the fill differs from the goal: V += frame time; fill = lerp(fill, goal, clamp(V, 0, 1)).
    void Update();

private:
};
