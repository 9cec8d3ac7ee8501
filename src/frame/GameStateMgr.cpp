// GameStateMgr: the state bookkeeping; the entry steps are the game layer's.
#include "frame/GameStateMgr.hpp"

#include "platform/core/Log.hpp"

void GameStateMgr::SwitchState(GameState state) {
    if (state == curState) {
        platform::Log::Error("The Same State, Please Check Code");
    }
    preState = curState;
    curState = state;
    if (EnterState != nullptr) {
        EnterState(state);
    }
}
