// VictoryWindow: the result of a won level: the coins and diamonds won, the leaderboard climb, and the
// pay-out (once, or twice after a rewarded advert).
#pragma once

#include "platform/ui/UiAction.hpp"
#include "ui/BaseWindowWrapper.hpp"

#include <memory>
#include <string_view>

namespace platform {
class Button;
class Text;
}  // namespace platform

class VictoryRankProxy;

// Template "ui/Win_VictoryWindow": "imgBG/btnCollect", "imgBG/btnADCollect", "imgBG/CollectBg/txtGold",
// "imgBG/CollectBg/txtDiamond" and the leaderboard under "imgBG/Bg" (see VictoryRankProxy).
class VictoryWindow : public BaseWindowWrapper<VictoryWindow> {
public:
    static constexpr std::string_view WindowName = "VictoryWindow";

    platform::Button* btnCollect = nullptr;
    platform::Button* btnCollectAD = nullptr;
    platform::Text* txtGold = nullptr;
    platform::Text* txtDiamond = nullptr;
    // The leaderboard climb; made at creation. Shared with its running animation, which outlives a close.
    std::shared_ptr<::VictoryRankProxy> VictoryRankProxy;
    // Coins and diamonds won in the level, kept until the next victory.
    int LogGold = 0;
    int LogDiamond = 0;

    VictoryWindow() = default;
    VictoryWindow(const VictoryWindow& other);
    ~VictoryWindow() override;

    // Shows the result, opens the window and starts the climb from StartScore (coins held at the level's
    // start) to Score (StartScore plus the coins won; not below StartScore). The climb runs on
    // CoDelegator and goes on if the window closes first.
    static void Open(int Gold, int Diamond, int Score, int StartScore);

    // Collect once (after an interstitial advert, when one shows).
    void JustCollect();
    // Collect twice, for a watched rewarded advert; nothing without one.
    void SeeAdDoubleCollect();
    // Flies mul x 3 coin and diamond icons to the top bar, each paying a third of the winnings, returns
    // to the main screen and unlocks new fruits.
    void Collect(int mul);
    // What one collect pays of winnings won: three icons of won / 3 each (the remainder is not paid). The
    // window shows this figure, so the wallet rises by exactly what was shown.
    [[nodiscard]] static int PaidOnce(int won) { return 3 * (won / 3); }

    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;
    // Back keeps it open: the reward waits to be collected.
    [[nodiscard]] bool CloseOnBack() override { return false; }

private:
    platform::ListenerHandle m_collectListener;
    platform::ListenerHandle m_collectADListener;
};
