// Pause: the holds that stop the game's time (a settings window over a level, an advert on screen).
#pragma once

#include <string_view>

namespace platform {

// While any holder holds, the time scale is 0: everything that runs on scaled time stands still (the
// level clock, the combo, delayed routines, scaled tweens, animators and particles, the board's views),
// while unscaled time (windows and their tweens, scroll views) runs on. Holders name themselves
// ("settings", "advert"); a name holds once, however often it calls Hold. When the last hold goes, the
// time scale is given back as it was before the first. Main thread only.
class Pause {
public:
    static void Hold(std::string_view holder);
    // Nothing when that holder holds nothing.
    static void Release(std::string_view holder);
    [[nodiscard]] static bool IsHeld();
    [[nodiscard]] static bool IsHeldBy(std::string_view holder);
    // No holds, scale left as it is (a new Engine starts here).
    static void Reset();
};

}  // namespace platform
