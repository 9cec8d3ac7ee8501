// MainChestProxy: the chest's progress texts and its button.
#include "ui/main/MainChestProxy.hpp"

#include "economy/ChestMgr.hpp"
#include "economy/CurrencyMgr.hpp"
#include "frame/ToolMgr.hpp"
#include "frame/Util.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "ui/GoldItemWindow.hpp"
#include "ui/PreviewWindow.hpp"
#include "ui/WindowMgr.hpp"

#include <algorithm>
#include <cmath>
#include <string>

// Drives the chest button from ChestMgr and CurrencyMgr and stores no amounts of its own. The
// constructor looks up the controls and hooks the tap to OnChestClick; the listener captures this,
// so the proxy must outlive any tap on the button. Refresh pulls the current values only when
// called, so the display is as old as the last call. OnChestClick asks CanOpen afresh instead of
// going by the badge.
MainChestProxy::MainChestProxy(platform::GameObject& root) {
    btnChest = Util::GetChildControl<platform::Button>(root, "Root/StartBottom/treasure chest");
    txtNum =
        Util::GetChildControl<platform::Text>(root, "Root/StartBottom/treasure chest/imgIcon (1)/txtGold");
    imgProcess = Util::GetChildControl<platform::Image>(
        root, "Root/StartBottom/treasure chest/imgIcon (1)/imgIcon (2)");
    Tip = root.Find("Root/StartBottom/treasure chest/Tip");
    txtTip = Util::GetChildControl<platform::Text>(root, "Root/StartBottom/treasure chest/Tip/Text");
    light = root.Find("Root/StartBottom/treasure chest/imgBG");
    if (btnChest != nullptr) {
        btnChest->onClick.AddListener([this] { OnChestClick(); });
    }
}

void MainChestProxy::Refresh() {
    const ChestMgr& chest = ChestMgr::Instance();
    if (imgProcess != nullptr) {
        imgProcess->SetFillAmount(chest.Process());
    }
    if (txtNum != nullptr) {
        double price = chest.ChestOpenMaxProcess();
        // Coins are cut to whole ones and capped at the price: at a price of 500, 320.9 coins give
        // 320 and 800 coins give 500.
        double held = std::min(std::trunc(CurrencyMgr::Instance().Gold()), price);
        ToolMgr& tool = ToolMgr::Instance();
        txtNum->SetText(tool.ACNumToRound(held, 3) + "/" + tool.ACNumToRound(price, 3));
    }
    bool canOpen = chest.CanOpen();
    if (Tip != nullptr) {
        Tip->SetActive(canOpen);
    }
    if (light != nullptr) {
        light->SetActive(canOpen);
    }
    // The number is left stale while no chest can be opened, as the badge around it is hidden
    // then.
    if (canOpen && txtTip != nullptr) {
        txtTip->SetText(std::to_string(chest.OpenChance()));
    }
}

void MainChestProxy::OnChestClick() {
    if (ChestMgr::Instance().CanOpen()) {
        WindowMgr::Instance().OpenWindow<GoldItemWindow>();
    } else {
        WindowMgr::Instance().OpenWindow<PreviewWindow>();
    }
}
