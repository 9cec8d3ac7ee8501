// GameState: names of the states for the log.
#include "frame/GameState.hpp"

// Turns a state into its log name; the switch has no default, so a value outside the enum falls
// through to the numeric form, for example 9 gives "GameState(9)".
std::string GameStateName(GameState state) {
    switch (state) {
        case GameState::None:
            return "None";
        case GameState::Loading:
            return "Loading";
        case GameState::Main:
            return "Main";
        case GameState::Battle:
            return "Battle";
        case GameState::GameOver:
            return "GameOver";
        case GameState::GameVictory:
            return "GameVictory";
        case GameState::GameStartAnim:
            return "GameStartAnim";
    }
    return "GameState(" + std::to_string(static_cast<int32_t>(state)) + ")";
}
