// MainWindow: its proxies, its bus subscriptions and its mode switch.
#include "ui/main/MainWindow.hpp"

#include "frame/Send.hpp"
#include "platform/core/Time.hpp"
#include "scene/MainSceneEffectProxy.hpp"
#include "ui/main/MainChestProxy.hpp"
#include "ui/main/MainSkillProxy.hpp"
#include "ui/main/MainStartProxy.hpp"

// Ties the main screen's four proxies to the window's life cycle and to the message bus. InitCtrl
// makes the proxies, and each later method uses them without a null check, so it has to run first.
// Bus messages then redraw the chest or the prop counts, start or stop the freeze overlay, or
// cancel pending prop uses. SwitchGameState moves all four between menu and level, and Update
// advances the start panel's slide.
MainWindow::MainWindow() = default;

// Only the base part is copied: the proxies stay null and inBattle false in the copy.
MainWindow::MainWindow(const MainWindow& other) : BaseWindowWrapper(other) {}

// Defined here because the header only forward-declares the proxy types, and unique_ptr needs them
// complete to delete them.
MainWindow::~MainWindow() = default;

void MainWindow::InitCtrl() {
    platform::GameObject& root = gameObject();
    mainSceneEffectProxy = std::make_unique<MainSceneEffectProxy>(root);
    mainStartProxy = std::make_unique<MainStartProxy>(root);
    mainSkillProxy = std::make_unique<MainSkillProxy>(root);
    mainChestProxy = std::make_unique<MainChestProxy>(root);
}

void MainWindow::OnPreOpen() {
    mainChestProxy->Refresh();
    mainStartProxy->RefreshLevel();
}

void MainWindow::InitMsg() {
    Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack(this, &MainWindow::OnGoldChange));
    Send::RegisterMsg(SendType::PropNumChange, BroadcastCallBack(this, &MainWindow::RefreshProp));
    Send::RegisterMsg(SendType::UseProp, BroadcastCallBack(this, &MainWindow::OnUseProp));
    Send::RegisterMsg(SendType::TimeFreezeChange, BroadcastCallBack(this, &MainWindow::OnTimeFreezeChange));
    Send::RegisterMsg(SendType::ReGame, BroadcastCallBack(this, &MainWindow::OnRegame));
    Send::RegisterMsg(SendType::SettingsChange, BroadcastCallBack(this, &MainWindow::RefreshProp));
}

void MainWindow::ClearMsg() {
    // Must mirror InitMsg pair by pair. The callbacks are not stored at registration, so each is
    // built again from the same object and method.
    Send::UnregisterMsg(SendType::GoldChange, BroadcastCallBack(this, &MainWindow::OnGoldChange));
    Send::UnregisterMsg(SendType::PropNumChange, BroadcastCallBack(this, &MainWindow::RefreshProp));
    Send::UnregisterMsg(SendType::UseProp, BroadcastCallBack(this, &MainWindow::OnUseProp));
    Send::UnregisterMsg(SendType::TimeFreezeChange, BroadcastCallBack(this, &MainWindow::OnTimeFreezeChange));
    Send::UnregisterMsg(SendType::ReGame, BroadcastCallBack(this, &MainWindow::OnRegame));
    Send::UnregisterMsg(SendType::SettingsChange, BroadcastCallBack(this, &MainWindow::RefreshProp));
}

void MainWindow::SwitchGameState(bool isGame) {
    inBattle = isGame;
    // Entering a level with the panel up (both true) slides it down; a repeated call for the same
    // mode finds them different and leaves a running slide alone.
    if (mainStartProxy->isTop == isGame) {
        mainStartProxy->StartSlide(!isGame);
    }
    mainSkillProxy->SetShow(isGame);
    if (isGame) {
        mainSkillProxy->Refresh();
    }
    // False in both modes, so a new level does not start under the overlay of the last one.
    mainSceneEffectProxy->SwitchGameState(false);
    mainChestProxy->Refresh();
}

void MainWindow::Update() {
    // Not tied to inBattle, because the slide down runs after level mode has begun.
    mainStartProxy->Update(platform::Time::DeltaTime());
}

void MainWindow::OnGoldChange(BroadcastPayload& /*objs*/) {
    mainChestProxy->Refresh();
}

void MainWindow::RefreshProp(BroadcastPayload& /*objs*/) {
    mainSkillProxy->Refresh();
}

void MainWindow::OnUseProp(BroadcastPayload& /*objs*/) {
    mainSkillProxy->Refresh();
}

void MainWindow::OnTimeFreezeChange(BroadcastPayload& objs) {
    // The sender must put a bool first in the payload; any_cast throws on another type.
    if (std::any_cast<bool>(objs.at(0))) {
        mainSceneEffectProxy->SetFreezeEffect();
    } else {
        mainSceneEffectProxy->StopFreezeEffect();
    }
}

void MainWindow::OnRegame(BroadcastPayload& /*objs*/) {
    // Without this, a prop tapped just before the restart would be used in the new attempt.
    mainSkillProxy->StopDelay();
}
