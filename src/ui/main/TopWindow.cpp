// TopWindow: its proxies, its bus subscriptions and its mode switch.
#include "ui/main/TopWindow.hpp"

#include "frame/Send.hpp"
#include "platform/ui/Image.hpp"
#include "scene/ShowFlyMgr.hpp"
#include "ui/main/MainComboProxy.hpp"
#include "ui/main/MainCurrentProxy.hpp"
#include "ui/main/MainTimeProxy.hpp"
#include "ui/main/RestartButtonProxy.hpp"

// Runs the top bar by handing balances, clock, combo meter and restart button to one proxy each.
// InitCtrl must come first, since the other methods use the proxies unchecked; it also gives
// ShowFlyMgr the landing places for flying items. Balance messages redraw the coins and diamonds
// in either mode, while the per-frame work runs only in level mode.
TopWindow::TopWindow() = default;

TopWindow::TopWindow(const TopWindow& other) : BaseWindowWrapper(other) {}

// The proxy types are complete only in this source file, which their deletion requires.
TopWindow::~TopWindow() = default;

void TopWindow::InitCtrl() {
    platform::GameObject& root = gameObject();
    mainTimeProxy = std::make_unique<MainTimeProxy>(root);
    mainCurrentProxy = std::make_unique<MainCurrentProxy>(root);
    mainComboProxy = std::make_unique<MainComboProxy>(root);
    restartButtonProxy = std::make_unique<RestartButtonProxy>(root);
    // Where the flying coins and clock land.
    ShowFlyMgr& fly = ShowFlyMgr::Instance();
    // Needs the proxies made above, as the targets are their icons. Each pointer travels with a
    // watch on this window, and a missing icon is passed as null.
    fly.topLayer = {&transform(), Watch()};
    fly.goldIcon = {mainCurrentProxy->imgGold != nullptr ? &mainCurrentProxy->imgGold->transform() : nullptr,
                    Watch()};
    fly.clockIcon = {
        mainTimeProxy->imgTimeIcon != nullptr ? &mainTimeProxy->imgTimeIcon->transform() : nullptr, Watch()};
    // Captures the proxy itself, not the window, so it is valid only while that proxy exists.
    fly.ClockArrived = [timeProxy = mainTimeProxy.get()] { timeProxy->TimeTextAnim(); };
}

void TopWindow::OnOpen() {
    mainCurrentProxy->Refresh();
}

void TopWindow::InitMsg() {
    Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack(this, &TopWindow::OnGoldChange));
    Send::RegisterMsg(SendType::DiamondChange, BroadcastCallBack(this, &TopWindow::OnGoldChange));
}

void TopWindow::ClearMsg() {
    Send::UnregisterMsg(SendType::GoldChange, BroadcastCallBack(this, &TopWindow::OnGoldChange));
    Send::UnregisterMsg(SendType::DiamondChange, BroadcastCallBack(this, &TopWindow::OnGoldChange));
}

void TopWindow::SwitchGameState(bool isGame) {
    inBattle = isGame;
    mainComboProxy->SetShow(isGame);
    mainComboProxy->Refresh();
    mainTimeProxy->SwitchGameState(isGame);
    restartButtonProxy->SetShow(isGame);
}

void TopWindow::Update() {
    // In the menu the clock is neither redrawn nor ticking audibly.
    if (inBattle) {
        mainTimeProxy->Update();
        mainComboProxy->Update();
    }
}

void TopWindow::OnGoldChange(BroadcastPayload& /*objs*/) {
    mainCurrentProxy->Refresh();
}
