// FailWindow: the lost level: revive it with 60 more seconds for a rewarded advert, or give up.
#pragma once

#include "platform/ui/UiAction.hpp"
#include "ui/BaseWindowWrapper.hpp"

#include <string_view>

namespace platform {
class Button;
class Text;
}  // namespace platform

// Template "ui/Win_FailWindow": "imgBG/btnYes" (give up), "imgBG/btnAD" (revive), "imgBG/btnClose" (give
// up) and "imgBG/Bg/txtGold" (the coins of the level that are lost).
class FailWindow : public BaseWindowWrapper<FailWindow> {
public:
    static constexpr std::string_view WindowName = "FailWindow";
    // Seconds a revive adds to the level clock.
    static constexpr int ReLiveTime = 60;

    platform::Button* Fail = nullptr;
    platform::Button* btnSeeAD = nullptr;
    platform::Button* btnClose = nullptr;
    platform::Text* txtLoss = nullptr;

    // Revive for a watched rewarded advert ("GameOverAddTime").
    void SeeAD();
    // An interstitial advert when one is allowed, close, and the level is lost.
    void GiveUp();

    void InitCtrl() override;
    // Publishes LossGame with the current level and shows the coins that are lost.
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    // Back keeps it open: the defeat window is the question itself: give up or revive.
    [[nodiscard]] bool CloseOnBack() override { return false; }

private:
    platform::ListenerHandle m_failListener;
    platform::ListenerHandle m_adListener;
    platform::ListenerHandle m_closeListener;
};
