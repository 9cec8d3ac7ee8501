// GameReset: the one reset of the game's process-wide state that every whole-game fixture shares.
#pragma once

namespace testsupport {

// Puts the process back as a fresh one finds it, as far as the game can tell: every singleton (managers,
// the bus, the object pool, the windows) is reset through the one list they all join, the table caches
// are emptied, and the engine's global steppers (tweens, UI events, time scale, crash catcher) are
// cleared. Call it while the scene the singletons point into is still alive (or before any exists), and
// hold no reference to a singleton across it.
void ResetGame();

}  // namespace testsupport
