// MainWindow: the menu's start panel, the chest button, the prop bar of a level and the freeze overlay.
#pragma once

#include "frame/BroadcastCallBack.hpp"
#include "ui/BaseWindowWrapper.hpp"

#include <memory>
#include <string_view>

class MainChestProxy;
class MainSceneEffectProxy;
class MainSkillProxy;
class MainStartProxy;

// Template "ui/Win_MainWindow": "Root/StartBottom" (start panel with the chest), "Root/MainBottom" (prop
// bar), "Root/Image" (the freeze overlay) and an Animator on the window root whose layer 2 holds the
// overlay's states "NoIce" and "ice". Opened by the game state machine in the menu, the level-start
// animation and the level; each screen element is driven by a proxy made once at creation.
class MainWindow : public BaseWindowWrapper<MainWindow> {
public:
    static constexpr std::string_view WindowName = "MainWindow";

    std::unique_ptr<MainSceneEffectProxy> mainSceneEffectProxy;
    std::unique_ptr<MainStartProxy> mainStartProxy;
    std::unique_ptr<MainSkillProxy> mainSkillProxy;
    std::unique_ptr<MainChestProxy> mainChestProxy;
    // Level mode (true) or menu mode; survives closing and reopening.
    bool inBattle = false;

    MainWindow();
    // A copy is a fresh window: its proxies are made in its own InitCtrl.
    MainWindow(const MainWindow& other);
    ~MainWindow() override;

    // Menu mode (false) or level mode (true): slides the start panel when the mode changes, shows the prop
    // bar in a level, switches the freeze overlay off and refreshes the chest.
    void SwitchGameState(bool isGame);

    void InitCtrl() override;
    // Chest progress and the level label.
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

    void OnGoldChange(BroadcastPayload& objs);
    void RefreshProp(BroadcastPayload& objs);
    void OnUseProp(BroadcastPayload& objs);
    void OnTimeFreezeChange(BroadcastPayload& objs);
    void OnRegame(BroadcastPayload& objs);

protected:
    // The start panel's slide.
    void Update() override;
};
