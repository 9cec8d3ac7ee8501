// GameStateSteps: what entering each top-level state does (windows, input state, scene, HUD layout).
#pragma once

#include "frame/GameState.hpp"

namespace gamestate {

// Closes every window of groups 0 to 6, then runs the entry steps of state. Installed as
// GameStateMgr::EnterState by InstallGameHooks. The delayed switch to Battle set up by GameStartAnim is
// never cancelled, whatever happens in between.
void Enter(GameState state);

// Every frame, from Launch: runs the level rules' step while in Battle, nothing otherwise.
void Update();

}  // namespace gamestate
