// GameState: the game's top-level states, one window group each.
#pragma once

#include <cstdint>
#include <string>

enum class GameState : int32_t {
    None = 0,           // before start-up; nothing is shown
    Loading = 1,        // start-up in progress; the loading window is shown
    Main = 2,           // main menu over a freshly generated board of the current level
    Battle = 3,         // the level is being played
    GameOver = 4,       // the level is lost; the fail window is shown
    GameVictory = 5,    // the level is won; the victory window is shown
    GameStartAnim = 6,  // the level-start animation; play begins 2.0 s later
};

// The state's name as written above; "GameState(<n>)" for a value outside the list.
[[nodiscard]] std::string GameStateName(GameState state);
