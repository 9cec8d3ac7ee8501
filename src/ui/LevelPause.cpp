// LevelPause: the named holds, the time pause and the blocked board under them.
#include "ui/LevelPause.hpp"

#include "frame/GameStateMgr.hpp"
#include "frame/PlayerInputMgr.hpp"
#include "platform/core/Pause.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Keeps the list of names that pause the level and ties it to the engine's pause and the player's
// input. Hold and Release first drop names the engine no longer holds, then change the shared
// list; the input block is pushed with the first name and taken off with the last.
std::vector<std::string>& Holders() {
    static std::vector<std::string> holders;
    return holders;
}

bool LevelInPlay() {
    const GameState state = GameStateMgr::Instance().curState;
    return state == GameState::Battle || state == GameState::GameStartAnim;
}

// Holds the engine no longer knows (a new engine reset its pause) are forgotten.
void Prune() {
    auto& holders = Holders();
    holders.erase(std::remove_if(holders.begin(), holders.end(),
                                 [](const std::string& name) { return !platform::Pause::IsHeldBy(name); }),
                  holders.end());
}

}  // namespace

bool LevelPause::Hold(std::string_view holder) {
    Prune();
    // Asked before the game state, so a name that already holds gets true even when the level is
    // no longer in play.
    if (IsHeldBy(holder)) {
        return true;
    }
    if (!LevelInPlay()) {
        return false;
    }
    auto& holders = Holders();
    // Must be tested before the name is added. Holding A and B, then releasing both, pushes one
    // block and exits it once, at the second release.
    if (holders.empty()) {
        PlayerInputMgr::Instance().PushState(PlayerInputEnum::BlockInput);
    }
    holders.emplace_back(holder);
    platform::Pause::Hold(holder);
    return true;
}

void LevelPause::Release(std::string_view holder) {
    Prune();
    auto& holders = Holders();
    const auto found = std::find(holders.begin(), holders.end(), holder);
    // Releasing a name that holds nothing leaves the input stack alone.
    if (found == holders.end()) {
        return;
    }
    holders.erase(found);
    platform::Pause::Release(holder);
    if (holders.empty()) {
        PlayerInputMgr::Instance().ExitCurState();
    }
}

bool LevelPause::IsHeldBy(std::string_view holder) {
    const auto& holders = Holders();
    return std::find(holders.begin(), holders.end(), holder) != holders.end();
}

void LevelPause::Reset() {
    Holders().clear();
}
