// GameComponents: the one list of the per-folder registrations and the game layer's hooks.
#include "game/GameComponents.hpp"

#include "economy/CurrencyMgr.hpp"
#include "frame/GameStateMgr.hpp"
#include "frame/PlayerInputMgr.hpp"
#include "game/GameStateSteps.hpp"
#include "puzzle/GameMgr.hpp"
#include "rating/RateWindow.hpp"
#include "scene/EffectComponents.hpp"
#include "scene/SceneComponents.hpp"
#include "tutorial/GuideState.hpp"
#include "tutorial/GuideWindow.hpp"
#include "ui/LevelWindowComponents.hpp"
#include "ui/WindowComponents.hpp"
#include "ui/main/MainWindowComponents.hpp"

#include <memory>

// Passes one registry through each folder's registration function, then fills the static hooks by
// which the state, puzzle and input managers call code they do not include themselves.
void RegisterGameComponents(platform::ComponentRegistry& registry) {
    RegisterWindowComponents(registry);
    RegisterMainWindowComponents(registry);
    RegisterLevelWindowComponents(registry);
    RegisterSceneComponents(registry);
    RegisterEffectComponents(registry);
    RegisterRatingComponents(registry);
    RegisterGuideComponents(registry);
    InstallGameHooks();
}

void InstallGameHooks() {
    // These are plain assignments, so installing again just replaces each hook with an equal one.
    GameStateMgr::EnterState = &gamestate::Enter;
    // The wallet is looked up at each call, not at installation, so the hook reports the gold of
    // that moment.
    GameMgr::WalletGold = [] { return CurrencyMgr::Instance().Gold(); };
    // Each run makes a new GuideState and hands its ownership to the manager it is given.
    PlayerInputMgr::RegisterMoreStates = [](PlayerInputMgr& input) {
        input.LogStates(PlayerInputEnum::GuideInput, std::make_unique<GuideState>());
    };
}
