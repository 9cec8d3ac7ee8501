// AdManager: the grace period and interstitial clock, rewarded adverts and their delivery, counters.
#include "SDKBundle/AdManager.hpp"

#include "SDKBundle/AdsHandler.hpp"
#include "SDKBundle/Internal/KoLog.hpp"
#include "SDKBundle/SDKBundle.hpp"
#include "persistence/LocalSave.hpp"
#include "platform/core/Time.hpp"
#include "platform/routine/Routine.hpp"
#include "platform/services/AnalyticsService.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace {

// Flags are saved as 1 or -1 and read back by comparing with kTrue, so any other stored number
// counts as false. The default for an absent key is given at each read: adverts not removed, first
// open true.
constexpr int kTrue = 1;
constexpr int kFalse = -1;

std::string_view BoolText(bool value) {
    return value ? "True" : "False";
}

}  // namespace

bool AdManager::IsStarted() {
    return HasInstance() && Instance().m_started;
}

// All these reports go out under the one event name AD_TOTAL_EVENT; the text passed in travels as
// its single value.
void AdManager::TotalEvent(std::string_view value) {
    SDKBundle::TrackCustomEvent(AdsHandler::AD_TOTAL_EVENT, {std::string(value)});
}

// Must run before FrameStep does anything, since m_started stays false until the end. Saved state
// comes first, then the clock, then the handler's subscriptions.
void AdManager::Init() {
    gameObject().SetKeepAcrossLoads(true);
    m_rewardAdCount = LocalSave::GetInt(REWARD_AD_COUNT, 0);
    m_intertitialAdCount = LocalSave::GetInt(INTERSTITIAL_AD_COUNT, 0);
    m_isRemoveAD = LocalSave::GetInt(REMOVE_AD_KEY, kFalse) == kTrue;
    m_isFirstOpen = LocalSave::GetInt(AD_IS_FIRST_OPEN, kTrue) == kTrue;
    // m_isFirstOpen was read above, so it stays true for this run even after the saved flag is
    // turned off here. With the open interval disabled the saved flag is not touched.
    if (SDKBundle::IsEnableOpenIntervalTime()) {
        const float grace = m_isFirstOpen ? SDKBundle::GetFirstOpenInterIntervalTime()
                                          : SDKBundle::GetOpenInterIntervalTime();
        interIntervalTime = grace;
        countdownOpenTime = grace;
        LocalSave::SetInt(AD_IS_FIRST_OPEN, kFalse);
        LocalSave::SaveAll();
    } else {
        interIntervalTime = SDKBundle::GetInterIntervalTime();
        countdownOpenTime = 0.0f;
    }
    // The clock starts full. With a grace of 60 s and a normal interval of 30 s, the frame that
    // ends the grace finds 60 >= 30 and an interstitial is allowed at once; with a grace of 10 s,
    // about 20 s more must pass.
    curInterTime = interIntervalTime;
    isReadyInterTime = false;
    IsPlayingAD = false;

    AdsHandler& handler = AdsHandler::Instance();
    // Reset drops every subscriber, so it has to come before the push_back calls below.
    handler.Reset();
    // The handler keeps these callbacks and may outlive this manager, so each one checks the watch
    // before it touches the object.
    platform::LifeWatch alive = Watch();
    auto guarded = [this, alive](void (AdManager::*handlerFn)()) {
        return [this, alive, handlerFn] {
            if (!alive.expired()) {
                (this->*handlerFn)();
            }
        };
    };
    handler.OnInterCloseEvent.push_back(guarded(&AdManager::OnInterClose));
    // Not only closing ends an advert on screen: one that fails to show is not on screen either.
    handler.OnInterFailedToShowEvent.push_back(guarded(&AdManager::OnInterClose));
    handler.OnRVCloseEvent.push_back(guarded(&AdManager::OnRVClose));
    handler.OnRVRewardUserEvent.push_back(guarded(&AdManager::OnRVRewardUser));
    handler.OnRVFailedToShowEvent.push_back(guarded(&AdManager::OnRVFailedToShow));
    m_started = true;
    // Last, so that an event raised during the handler's start already finds its subscribers.
    handler.Init();
}

void AdManager::FrameStep() {
    if (!m_started) {
        return;
    }
    const float step = platform::Time::DeltaTime();
    // The log throttles keep running even when adverts are removed or an interstitial is already
    // allowed; only the clock below stops.
    interLogEvent.Step(step);
    rewardLogEvent.Step(step);
    if (m_isRemoveAD || isReadyInterTime) {
        return;
    }
    if (countdownOpenTime > 0.0f) {
        countdownOpenTime -= step;
        if (countdownOpenTime > 0.0f) {
            return;
        }
        // The grace is over: the normal interval replaces the grace value, and this same frame
        // already counts towards it.
        countdownOpenTime = 0.0f;
        interIntervalTime = SDKBundle::GetInterIntervalTime();
    }
    curInterTime += step;
    if (curInterTime >= interIntervalTime) {
        // Readiness holds until a show, a close or ResetInterTime clears it; meanwhile the clock
        // stands still at zero.
        curInterTime = 0.0f;
        isReadyInterTime = true;
    }
}

bool AdManager::IsInterstitialADReady() const {
    return AdsHandler::HasInstance() && AdsHandler::Instance().IsInterstitialADReady();
}

// Tests the same conditions as ShowInterstitialAD but writes no log and sends no event, so it
// suits repeated polling.
bool AdManager::IsInterstitialCanShow() const {
    if (countdownOpenTime > 0.0f || m_isRemoveAD || !isReadyInterTime) {
        return false;
    }
    return IsInterstitialADReady();
}

void AdManager::ShowInterstitialAD() {
    if (countdownOpenTime > 0.0f) {
        KoLog::Log(TAG, "【Skip Inter! CutDown Open Time");
        return;
    }
    if (m_isRemoveAD || !isReadyInterTime) {
        KoLog::Log(TAG, "【Skip Inter! IsRemoveAD_{0}:InterTime_{1}", BoolText(m_isRemoveAD),
                   BoolText(isReadyInterTime));
        return;
    }
    if (IsInterstitialADReady()) {
        // Marked first: a show that fails at once clears it again through the failure event.
        IsPlayingAD = true;
        // The interval restarts at the show and again in OnInterClose, so time spent in the advert
        // does not count towards the next one.
        curInterTime = 0.0f;
        isReadyInterTime = false;
        InterstitialAdCount(m_intertitialAdCount + 1);
        AdsHandler::Instance().ShowInterstitialAD();
    } else if (interLogEvent.IsReadyLogEvent()) {
        interLogEvent.AddDelayTime();
        TotalEvent("ad_Total_Interstitial_Not_Load");
    }
}

bool AdManager::IsRewardADReady() const {
    if (m_isRemoveAD) {
        return true;
    }
    return AdsHandler::HasInstance() && AdsHandler::Instance().IsRewardADReady();
}

void AdManager::ShowRewardAD(std::string_view _adName, std::function<void()> doneCallBack,
                             std::function<void()> failedCallBack) {
    // An owned copy, because the name is joined into event texts and kept in AdName after the
    // caller's view may be gone.
    const std::string name(_adName);
    // The delay is not added here: the not-loaded branch below tests the same throttle and must
    // still find it ready. While adverts are loaded, no delay is added by this method.
    if (rewardLogEvent.IsReadyLogEvent()) {
        TotalEvent("ad_" + name + "_Reward_BtnClick");
    }
    if (AdsHandler::HasInstance() && AdsHandler::Instance().IsRewardADReady()) {
        // Name and callbacks are stored before the show, because the outcome arrives through the
        // handler's events, which read these members.
        AdName = name;
        rewardDoneCallBack = std::move(doneCallBack);
        rewardFailedCallBack = std::move(failedCallBack);
        TotalEvent("ad_" + name + "_Reward_Showed");
        platform::AnalyticsService::Current().NewDesignEvent("ad_aa_Reward_Showed:ad_" + name +
                                                             "_Reward_Showed");
        // Set before the show, so that an immediate failure event can clear it and the flag does
        // not stay true.
        IsPlayingAD = true;
        AdsHandler::Instance().ShowRewardAD();
    } else if (rewardLogEvent.IsReadyLogEvent()) {
        rewardLogEvent.AddDelayTime();
        TotalEvent("ad_Total_Reward_Not_Load");
        TotalEvent("ad_" + name + "_Reward_Not_Load");
    }
}

void AdManager::ResetInterTime() {
    curInterTime = 0.0f;
    isReadyInterTime = false;
}

// Works at once, since the clock and the interstitial checks test m_isRemoveAD; the saved value
// serves the next Init. ShowRewardAD does not test the flag, so rewarded adverts can still be
// shown.
void AdManager::RemoveAds() {
    m_isRemoveAD = true;
    LocalSave::SetInt(REMOVE_AD_KEY, kTrue);
    KoLog::Log(TAG, "【Remove Inter AD Success!");
}

// Serves both a close and a failed show, so a failed show also costs a full interval.
void AdManager::OnInterClose() {
    IsPlayingAD = false;
    curInterTime = 0.0f;
    isReadyInterTime = false;
}

// Counts and reports the reward at once, while AdName still holds the placement, but delivers it
// from a routine after delayRewardTime.
void AdManager::OnRVRewardUser() {
    RewardAdCount(m_rewardAdCount + 1);
    TotalEvent("ad_" + AdName + "_Reward_Done");
    AdName.clear();
    platform::LifeWatch alive = Watch();
    StartRoutine(platform::MakeRoutine([this, alive]() -> platform::Routine {
        // Real time: a window that holds the level's pause (the prop's offer) waits for this reward.
        co_await platform::WaitUnscaled(delayRewardTime);
        // The manager can be destroyed during the wait, so no member may be read before this test.
        if (alive.expired()) {
            co_return;
        }
        // Moved out before the call, so a callback that itself calls ShowRewardAD can store a new
        // one without it being wiped afterwards.
        std::function<void()> done = std::move(rewardDoneCallBack);
        rewardDoneCallBack = nullptr;
        if (done) {
            done();
        }
        // An interstitial that had become due is put off, so it does not follow straight after the
        // reward.
        ResetInterTime();
    }));
}

void AdManager::OnRVFailedToShow() {
    TotalEvent("ad_" + AdName + "_Reward_FailedShow");
    // Nothing is on screen after a failed show.
    IsPlayingAD = false;
    // Both callbacks are cleared before the call, so the failure is told once and a callback that
    // starts another advert keeps its new pair.
    std::function<void()> failed = std::move(rewardFailedCallBack);
    rewardFailedCallBack = nullptr;
    rewardDoneCallBack = nullptr;
    if (failed) {
        failed();
    }
}

// Leaves the callbacks alone: an earned reward may still be waiting in its routine and needs
// rewardDoneCallBack.
void AdManager::OnRVClose() {
    IsPlayingAD = false;
}

void AdManager::RewardAdCount(int value) {
    LogAdCount("Reward", value);
    m_rewardAdCount = value;
    LocalSave::SetInt(REWARD_AD_COUNT, value);
}

void AdManager::InterstitialAdCount(int value) {
    LogAdCount("Interstitial", value);
    m_intertitialAdCount = value;
    LocalSave::SetInt(INTERSTITIAL_AD_COUNT, value);
}

void AdManager::LogAdCount(std::string_view kind, int value) {
    // For kind "Reward", 5 is sent as "ad_Reward_Count_5", while 6 is not in the list and sends
    // nothing.
    if (std::find(adCountList.begin(), adCountList.end(), value) != adCountList.end()) {
        SDKBundle::TrackSocialCustomEvent(fmt::format("ad_{0}_Count_{1}", kind, value));
    }
}

// Only the enabled state is carried over. The copy has m_started false, so its FrameStep does
// nothing until Init runs on it.
std::unique_ptr<platform::Component> AdManager::Clone() const {
    auto copy = std::make_unique<AdManager>();
    copy->SetEnabled(enabled());
    return copy;
}
