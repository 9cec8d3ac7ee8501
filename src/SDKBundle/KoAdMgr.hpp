// KoAdMgr: the game's only door to adverts (rewarded and interstitial).
#pragma once

#include "frame/Singleton.hpp"

#include <functional>
#include <string_view>

// Forwards to AdManager once the bundle has started it. A rewarded request with nothing ready shows the
// tip "Please wait, AD not ready" (through ShowTip) and its action is never
// called; an interstitial that is not allowed or not loaded is skipped.
class KoAdMgr : public Singleton<KoAdMgr> {
public:
    static constexpr std::string_view NotReadyTip = "Please wait, AD not ready";

    // Shows a short tip to the player (the tip window). The window side sets this at registration;
    // unset, the tip goes to the log. Wiring of the process, so it outlives a reset of the singletons.
    static inline std::function<void(std::string_view)> ShowTip;

    // Shows the rewarded advert adName when one is ready and calls action once the player earned the
    // reward; otherwise shows the "not ready" tip and drops the action.
    void ShowRewardAD(std::string_view adName, std::function<void()> action);
    // Shows an interstitial if one is allowed and loaded; otherwise nothing happens.
    void ShowInterstitialAD();
    [[nodiscard]] bool IsRewardADReady() const;
    [[nodiscard]] bool IsInterstitialADReady() const;
    // An advert is on screen: the level's time stands still.
    [[nodiscard]] bool IsPlayingAD() const;

private:
    friend class Singleton<KoAdMgr>;
    KoAdMgr() = default;
};
