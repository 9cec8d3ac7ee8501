// TopWindow: the top bar: coins and diamonds, the level label with the clock, the combo meter and the
// restart button.
#pragma once

#include "frame/BroadcastCallBack.hpp"
#include "ui/BaseWindowWrapper.hpp"

#include <memory>
#include <string_view>

class MainComboProxy;
class MainCurrentProxy;
class RestartButtonProxy;
class MainTimeProxy;

// Template "ui/Win_TopWindow": "Root/BG" (the bar: "imgGold", "imgDiamonds", "imgLevel", "imgAgain"),
// "Root/imgBatter" (the combo meter) and an Animator on the window root with the combo states "income"
// (layer 0) and "Batter" (layer 1). Opened by the game state machine in every state after loading.
class TopWindow : public BaseWindowWrapper<TopWindow> {
public:
    static constexpr std::string_view WindowName = "TopWindow";

    std::unique_ptr<MainComboProxy> mainComboProxy;
    std::unique_ptr<MainCurrentProxy> mainCurrentProxy;
    std::unique_ptr<RestartButtonProxy> restartButtonProxy;
    std::unique_ptr<MainTimeProxy> mainTimeProxy;
    // Level mode (true) or menu mode; survives closing and reopening.
    bool inBattle = false;

    TopWindow();
    // A copy is a fresh window: its proxies are made in its own InitCtrl.
    TopWindow(const TopWindow& other);
    ~TopWindow() override;

    // Menu mode (false) or level mode (true): the combo meter, the clock and the restart button show
    // only in a level.
    void SwitchGameState(bool isGame);

    void InitCtrl() override;
    // The balances.
    void OnOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

    // Both balances: GoldChange and DiamondChange.
    void OnGoldChange(BroadcastPayload& objs);

protected:
    // In level mode: the clock, then the combo meter.
    void Update() override;
};
