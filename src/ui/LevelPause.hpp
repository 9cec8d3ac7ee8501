// LevelPause: the hold a window takes while it covers a level in play.
#pragma once

#include <string_view>

// A window that covers the board (settings, a prop's buy card, a question) stops the level while it is
// open, as an advert does: the clock, the combo, the hint's cool-down and the board's views stand still
// (platform::Pause under the window's name) and the board takes no touches (BlockInput on top of the
// input stack). Holds nest: the board's input comes back when the last one goes, whatever the order.
class LevelPause {
public:
    // Over a level in play (the truck's start or play) holds under holder and returns true; elsewhere, or
    // when that holder holds already, it holds nothing new and returns whether holder holds.
    static bool Hold(std::string_view holder);
    // Gives back holder's hold; nothing when it holds none.
    static void Release(std::string_view holder);
    [[nodiscard]] static bool IsHeldBy(std::string_view holder);
    // Forgets every hold without touching the input stack (a reset of the game's singletons).
    static void Reset();
};
