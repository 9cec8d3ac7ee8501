// GameStateMgr: the top-level state and every change of it (windows, input state, scene and HUD).
#pragma once

#include "frame/GameState.hpp"
#include "frame/Singleton.hpp"

// Model and window code never reconfigure windows or input for a state change themselves: they call
// SwitchState. Main thread only.
class GameStateMgr : public Singleton<GameStateMgr> {
public:
    // Seconds from entering GameStartAnim to the switch to Battle.
    static constexpr float StartAnimTime = 2.0f;

    GameState curState = GameState::None;
    GameState preState = GameState::None;

    void Init() {}
    void Clear() {}

    // Every frame, from Launch: runs the level rules' step while in Battle, nothing otherwise.
    void Update();
    // Closes every window of groups 0 to 6, then runs the entry steps of state. Switching to the current
    // state logs an error and runs the entry steps again. The delayed switch to Battle set up by
    // GameStartAnim is never cancelled, whatever happens in between.
    void SwitchState(GameState state);

private:
    friend class Singleton<GameStateMgr>;
    GameStateMgr() = default;

    void EnterMain();
    void EnterBattle();
    void EnterGameOver();
    void EnterGameVictory();
    void EnterGameStartAnim();
};
