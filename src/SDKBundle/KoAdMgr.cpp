// KoAdMgr: no ad network is wired in yet, so no advert is ever ready.
#include "SDKBundle/KoAdMgr.hpp"

#include "platform/core/Log.hpp"

void KoAdMgr::ShowRewardAD(std::string_view, std::function<void()>) {
    // Nothing to show: the player is told, and the reward action is dropped uncalled.
    constexpr std::string_view kNotReady = "Please wait, AD not ready";
    if (ShowTip) {
        ShowTip(kNotReady);
    } else {
        platform::Log::Info(kNotReady);
    }
}

void KoAdMgr::ShowInterstitialAD() {
    // Nothing loaded: the game goes on as if the advert had been skipped.
}

bool KoAdMgr::IsRewardADReady() const {
    return false;
}

bool KoAdMgr::IsInterstitialADReady() const {
    return false;
}
