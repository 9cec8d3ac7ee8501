// KoAdMgr: forwards to AdManager, or shows the "not ready" tip.
#include "SDKBundle/KoAdMgr.hpp"

#include "SDKBundle/AdManager.hpp"
#include "platform/core/Log.hpp"

// The request goes on only when an advert is ready; in the other branch action is destroyed
// uncalled.
void KoAdMgr::ShowRewardAD(std::string_view adName, std::function<void()> action) {
    if (IsRewardADReady()) {
        AdManager::Instance().ShowRewardAD(adName, std::move(action), nullptr);
        return;
    }
    // An empty std::function throws when called, so the log is the fallback.
    if (ShowTip) {
        ShowTip(NotReadyTip);
    } else {
        platform::Log::Info(NotReadyTip);
    }
}

void KoAdMgr::ShowInterstitialAD() {
    if (AdManager::IsStarted()) {
        AdManager::Instance().ShowInterstitialAD();
    }
}

// IsStarted is tested first here and below, so before the bundle starts the answer is false
// without touching the manager.
bool KoAdMgr::IsRewardADReady() const {
    return AdManager::IsStarted() && AdManager::Instance().IsRewardADReady();
}

bool KoAdMgr::IsInterstitialADReady() const {
    return AdManager::IsStarted() && AdManager::Instance().IsInterstitialCanShow();
}

bool KoAdMgr::IsPlayingAD() const {
    return AdManager::IsStarted() && AdManager::Instance().IsPlayingAD;
}
