// GameComponents: the one list of the per-folder registrations and the game layer's hooks.
#include "game/GameComponents.hpp"

#include "SDKBundle/KoAdMgr.hpp"
#include "frame/GameStateMgr.hpp"
#include "frame/PlayerInputMgr.hpp"
#include "game/GameStateSteps.hpp"
#include "platform/services/ConsentService.hpp"
#include "platform/services/HouseAdNetwork.hpp"
#include "scene/EffectComponents.hpp"
#include "scene/SceneComponents.hpp"
#include "tutorial/GuideState.hpp"
#include "ui/AdvertWindow.hpp"
#include "ui/ConsentWindow.hpp"
#include "ui/KoMsgTipWindow.hpp"
#include "ui/LevelWindowComponents.hpp"
#include "ui/WindowComponents.hpp"
#include "ui/main/MainWindowComponents.hpp"

#include <memory>

void RegisterGameComponents(platform::ComponentRegistry& registry) {
    RegisterWindowComponents(registry);
    RegisterMainWindowComponents(registry);
    RegisterLevelWindowComponents(registry);
    RegisterSceneComponents(registry);
    RegisterEffectComponents(registry);
    InstallGameHooks();
}

void InstallGameHooks() {
    GameStateMgr::EnterState = &gamestate::Enter;
    PlayerInputMgr::RegisterMoreStates = [](PlayerInputMgr& input) {
        input.LogStates(PlayerInputEnum::GuideInput, std::make_unique<GuideState>());
    };
    // The advert bundle and the local services draw through the game's windows.
    KoAdMgr::ShowTip = [](std::string_view text) { KoMsgTipWindow::ShowTip(text); };
    platform::LocalConsent::ShowForm = [](std::function<void(bool)> answered) {
        return ConsentWindow::Ask(std::move(answered));
    };
    platform::HouseAdNetwork::ShowWindow = [](const platform::HouseAdShow& show) {
        return AdvertWindow::Show(show);
    };
}
