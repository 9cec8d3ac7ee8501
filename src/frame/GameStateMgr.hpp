// GameStateMgr: the top-level state and the one door through which it changes.
#pragma once

#include "frame/GameState.hpp"
#include "frame/Singleton.hpp"

// Model and window code never reconfigure windows or input for a state change themselves: they call
// SwitchState. What a state opens (windows, input state, scene, HUD layout) belongs to the game layer,
// which sets EnterState once at start-up (game/GameStateSteps); the switch stays synchronous. Main
// thread only.
class GameStateMgr : public Singleton<GameStateMgr> {
public:
    // Seconds from entering GameStartAnim to the switch to Battle.
    static constexpr float StartAnimTime = 2.0f;
    // Runs the entry steps of the state just entered (curState and preState already set). Until the game
    // layer sets it a switch only records the state.
    using EnterHook = void (*)(GameState state);
    static inline EnterHook EnterState = nullptr;

    GameState curState = GameState::None;
    GameState preState = GameState::None;

    void Init() {}
    void Clear() {}

    // Records the state, then runs its entry steps. Switching to the current state logs an error and
    // runs the entry steps again.
    void SwitchState(GameState state);

private:
    friend class Singleton<GameStateMgr>;
    GameStateMgr() = default;
};
