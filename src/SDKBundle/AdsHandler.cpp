// AdsHandler: loading with throttles and back-off, the network's answers and events, showing.
#include "SDKBundle/AdsHandler.hpp"

#include "SDKBundle/Internal/KoCoDelegator.hpp"
#include "SDKBundle/Internal/KoLog.hpp"
#include "SDKBundle/Internal/KoSDKTime.hpp"
#include "SDKBundle/SDKBundle.hpp"
#include "platform/core/Time.hpp"
#include "platform/routine/Routine.hpp"
#include "platform/services/AdNetwork.hpp"
#include "platform/services/AnalyticsService.hpp"

namespace {

// The rest of the code branches on this answer alone, so any type other than Reward, Banner
// included, would be handled as an interstitial by Load and Request.
bool IsReward(RequestType type) {
    return type == RequestType::Reward;
}

platform::AdFormat Format(RequestType type) {
    return IsReward(type) ? platform::AdFormat::Rewarded : platform::AdFormat::Interstitial;
}

void TotalEvent(std::string_view value) {
    SDKBundle::TrackCustomEvent(AdsHandler::AD_TOTAL_EVENT, {std::string(value)});
}

}  // namespace

void AdsHandler::Raise(const Event& event) {
    // The index loop reads the size anew each time, so a subscriber added during the event is
    // still reached in this pass, and no iterator is held across a call. Empty entries are
    // skipped.
    for (size_t i = 0; i < event.size(); ++i) {
        if (event[i]) {
            event[i]();
        }
    }
}

void AdsHandler::Init() {
    gameObject().SetKeepAcrossLoads(true);
    // Read before the network starts: a network that answers at once loads right away.
    rewardId = SDKBundle::GetRewardUnitID();
    interId = SDKBundle::GetInterUnitID();
    bannerId = SDKBundle::GetBannerUnitID();
    if (platform::AdNetwork* network = platform::AdNetwork::Current()) {
        platform::LifeWatch alive = Watch();
        // The answer may come much later, so the callback checks that the handler still exists
        // before it starts the first load of both kinds.
        network->Initialize([this, alive] {
            if (alive.expired()) {
                return;
            }
            KoLog::Log(TAG, "【 MobileAds Initialize");
            LoadInterAD();
            LoadRewardAD();
        });
    } else {
        KoLog::LogE(TAG, "No advert network to initialise");
    }
    waitRequestList = {WaitRequest(RequestType::Inter), WaitRequest(RequestType::Reward),
                       WaitRequest(RequestType::Banner)};
    Raise(OnADInitEvent);
    KoLog::Log(TAG, "【Ads Initialized】");
    // Opens FrameStep. Until this is set the request throttles do not count down.
    isInitSuccess = true;
}

void AdsHandler::FrameStep() {
    if (!isInitSuccess) {
        return;
    }
    const float step = platform::Time::DeltaTime();
    // These are the throttles the waiting routines in Load ask about in each frame, so a load can
    // go on only as long as this step keeps running.
    for (WaitRequest& request : waitRequestList) {
        request.Step(step);
    }
}

void AdsHandler::LoadInterAD() {
    Load(RequestType::Inter);
}

void AdsHandler::LoadRewardAD() {
    Load(RequestType::Reward);
}

// Starts a routine that waits until the throttle for this kind is ready and then sends the
// request. The answer comes back through OnLoaded or OnLoadFailed, and a failure leads here again.
void AdsHandler::Load(RequestType type) {
    const bool reward = IsReward(type);
    platform::RoutineHandle& handle = reward ? CoLoadReward : CoLoadInter;
    // At most one load per kind: a call is ignored while a routine is still waiting or a request
    // is unanswered. Callers can therefore ask for a load freely.
    if (handle.IsRunning() || (reward ? m_rewardInFlight : m_interInFlight)) {
        return;
    }
    platform::LifeWatch alive = Watch();
    auto routine = [this, alive, type]() -> platform::Routine {
        // The routine runs on KoCoDelegator, not on this component, so it can outlast the handler.
        // The watch must be tested first, because IsReadyRequest uses the handler's own state.
        while (!alive.expired() && !IsReadyRequest(type)) {
            co_await platform::NextFrame();
        }
        if (!alive.expired()) {
            Request(type);
        }
    };
    // The handle is a reference to the member for this kind, so storing here is what lets Reset
    // stop the routine and IsLoading see it.
    handle = KoCoDelegator::StartRoutine(platform::MakeRoutine(std::move(routine)));
}

void AdsHandler::Request(RequestType type) {
    const bool reward = IsReward(type);
    std::shared_ptr<platform::Advert>& held = reward ? rewardedAd : interAd;
    // The old advert is given up before a new one is requested. From here until a successful
    // answer, no advert of this kind is ready.
    if (held) {
        held->Destroy();
        held.reset();
    }
    platform::AdNetwork* network = platform::AdNetwork::Current();
    // Returns before the in-flight flag is set, so a later call to Load can try again.
    if (network == nullptr) {
        KoLog::LogE(TAG, "No advert network to load from");
        return;
    }
    TotalEvent(reward ? "ad_Total_Reward_Request" : "ad_Total_Interstitial_Request");
    // The delay is added for each request sent, whatever its outcome, so the next load has to wait
    // even after a success.
    AddRequestDelayTime(type);
    KoLog::Log(TAG, reward ? "【RequestRewardAD】" : "【RequestInterAD");
    (reward ? m_rewardInFlight : m_interInFlight) = true;
    platform::LifeWatch alive = Watch();
    // The in-flight flag is set before this call because a network may answer inside it. Set
    // afterwards, it would overwrite the cleared flag and block further loads of this kind.
    network->Load(Format(type), reward ? rewardId : interId,
                  [this, alive, type](std::shared_ptr<platform::Advert> advert,
                                      const std::optional<std::string>& error) {
                      if (alive.expired()) {
                          return;
                      }
                      (IsReward(type) ? m_rewardInFlight : m_interInFlight) = false;
                      // The flag is cleared before either branch, since OnLoadFailed calls Load
                      // again and Load refuses while it is set. An advert that arrives together
                      // with an error counts as failed, and an answer with neither gets the text
                      // "no advert".
                      if (advert && !error) {
                          OnLoaded(type, std::move(advert));
                      } else {
                          OnLoadFailed(type, error.value_or("no advert"));
                      }
                  });
}

void AdsHandler::OnLoaded(RequestType type, std::shared_ptr<platform::Advert> advert) {
    const bool reward = IsReward(type);
    (reward ? rewardedAd : interAd) = advert;
    // The advert is stored before anything is reported, so a subscriber to the load event already
    // finds it in place.
    platform::AnalyticsService::Current().RegisterImpression(platform::Name(Format(type)),
                                                             reward ? rewardId : interId);
    if (reward) {
        KoLog::Log(TAG, "【HandleRewardedAdLoaded event received");
        Raise(OnRVLoadSucceedEvent);
        TotalEvent("ad_Total_Reward_Loaded");
    } else {
        KoLog::Log(TAG, "【HandleOnAdLoaded event received");
        Raise(OnInterLoadSucceedEvent);
        TotalEvent("ad_Total_Interstitial_Loaded");
    }
    // A success ends the back-off built up by earlier failures, so the next failure starts
    // counting afresh.
    RemoveRequestFailTime(type);
    // The stored member may have been replaced by a subscriber in the meantime, but the parameter
    // still keeps this advert alive.
    Subscribe(type, *advert);
}

// The back-off is added before the next load starts: a load routine that finds its throttle ready
// requests at once, so a back-off added after it would only delay the request after next.
void AdsHandler::OnLoadFailed(RequestType type, const std::string& message) {
    if (IsReward(type)) {
        KoLog::Log(TAG, "【HandleRewardedAdFailedToLoad event received with message: " + message);
        Raise(OnRVLoadFailedEvent);
        SDKBundle::TrackCustomEvent(AD_TOTAL_EVENT, {std::string("ad_Total_Reward_LoadFailed"), message});
        AddRequestFailTime(type);
        LoadRewardAD();
    } else {
        KoLog::Log(TAG, "【HandleOnAdFailedToLoad event received with message: " + message);
        Raise(OnInterLoadFailEvent);
        SDKBundle::TrackCustomEvent(AD_TOTAL_EVENT,
                                    {std::string("ad_Total_Interstitial_LoadFailed"), message});
        AddRequestFailTime(type);
        LoadInterAD();
    }
}

void AdsHandler::Subscribe(RequestType type, platform::Advert& advert) {
    platform::LifeWatch alive = Watch();
    // The callbacks are stored inside the advert itself. A shared pointer captured there would
    // make the advert own itself and never be freed, so a plain pointer is used.
    const platform::Advert* raw = &advert;
    advert.OnPaid = [this, alive, type, raw](double value) {
        // An advert is shared and can outlive the handler, so each of these callbacks checks the
        // watch before using it.
        if (!alive.expired()) {
            const PaidEvent& paid = IsReward(type) ? OnRVPaidEvent : OnInterPaidEvent;
            for (const auto& subscriber : paid) {
                if (subscriber) {
                    subscriber(value, *raw);
                }
            }
        }
    };
    advert.OnOpened = [this, alive, type] {
        if (!alive.expired()) {
            OnOpened(type);
        }
    };
    advert.OnClosed = [this, alive, type] {
        if (!alive.expired()) {
            OnClosed(type);
        }
    };
    advert.OnFailedToShow = [this, alive, type](const std::string& message) {
        if (!alive.expired()) {
            OnFailedToShow(type, message);
        }
    };
}

void AdsHandler::OnOpened(RequestType type) {
    const bool reward = IsReward(type);
    KoLog::Log(TAG,
               reward ? "【HandleRewardedAdOpening event received" : "【HandleOnAdOpened event received");
    // Without a clock instance the minutes count as 0, which is within the limit, so the event is
    // still sent. The limit itself is included.
    const int minutes = KoSDKTime::HasInstance() ? KoSDKTime::Instance().CountMinutes() : 0;
    if (minutes <= MinutesReportLimit) {
        SDKBundle::TrackCustomEvent(
            AD_TOTAL_EVENT, {std::string(reward ? "minutes_Ad_Reward" : "minutes_Ad_Interstitial"), minutes});
    }
    const std::string_view placement = reward ? "ad_Total_Reward_Showed" : "ad_Total_Interstitial_Showed";
    TotalEvent(placement);
    platform::AnalyticsService::Current().NewAdEvent("show", platform::Name(Format(type)), SDK_NAME,
                                                     placement);
    // Raised last, after the reports, so a subscriber that reacts to the advert cannot change what
    // was reported.
    Raise(reward ? OnRVShownEvent : OnInterShownEvent);
}

// An advert that could not be shown is not tried again. Subscribers are told first, which lets
// AdManager clear its playing state, and then a replacement is loaded.
void AdsHandler::OnFailedToShow(RequestType type, const std::string& message) {
    if (IsReward(type)) {
        KoLog::Log(TAG, "【HandleRewardedAdFailedToShow event received with message: " + message);
        Raise(OnRVFailedToShowEvent);
        SDKBundle::TrackCustomEvent(AD_TOTAL_EVENT, {std::string("ad_Total_Reward_FailedShow"), message});
        LoadRewardAD();
    } else {
        SDKBundle::TrackCustomEvent(AD_TOTAL_EVENT,
                                    {std::string("ad_Total_Interstitial_FailedShow"), message});
        Raise(OnInterFailedToShowEvent);
        LoadInterAD();
    }
}

// Closing is the point at which the next advert is fetched. The used one stays held until Request
// destroys it, after the throttle has run out.
void AdsHandler::OnClosed(RequestType type) {
    if (IsReward(type)) {
        KoLog::Log(TAG, "【HandleRewardedAdClosed event received");
        Raise(OnRVCloseEvent);
        LoadRewardAD();
    } else {
        KoLog::Log(TAG, "【HandleAdClosed event received");
        Raise(OnInterCloseEvent);
        LoadInterAD();
    }
}

void AdsHandler::OnUserEarnedReward() {
    KoLog::Log(TAG, "【HandleUserEarnedReward event received");
    // Leads to AdManager::OnRVRewardUser, which counts the reward and schedules the caller's
    // callback. It is separate from the close event, so code must not take a close as proof of a
    // reward.
    Raise(OnRVRewardUserEvent);
    TotalEvent("ad_Total_Reward_Done");
}

void AdsHandler::ShowInterstitialAD() {
    if (IsInterstitialADReady()) {
        // Held for the call: a handler inside may replace interAd.
        std::shared_ptr<platform::Advert> advert = interAd;
        // The argument is the reward callback, left empty because an interstitial earns none.
        advert->Show({});
    } else {
        // With nothing to show, the call turns into a load for a later attempt. Nothing is shown
        // once that load completes.
        LoadInterAD();
    }
}

void AdsHandler::ShowRewardAD() {
    if (IsRewardADReady()) {
        std::shared_ptr<platform::Advert> advert = rewardedAd;
        platform::LifeWatch alive = Watch();
        // The reward is reported through this callback and not through the advert's events set in
        // Subscribe. It may come after the handler is gone, hence the watch.
        advert->Show([this, alive] {
            if (!alive.expired()) {
                OnUserEarnedReward();
            }
        });
    } else {
        LoadRewardAD();
    }
}

bool AdsHandler::IsInterstitialADReady() const {
    // Holding an advert is not enough, because the advert itself decides whether it can still be
    // shown.
    return interAd && interAd->CanShow();
}

// Loading covers both the wait for the throttle and the unanswered request, the same two
// conditions that make Load refuse.
bool AdsHandler::IsLoading(RequestType type) const {
    return IsReward(type) ? CoLoadReward.IsRunning() || m_rewardInFlight
                          : CoLoadInter.IsRunning() || m_interInFlight;
}

bool AdsHandler::IsRewardADReady() const {
    return rewardedAd && rewardedAd->CanShow();
}

// Returns the handler to its state before Init. It also removes subscribers, so they must be added
// after it and before Init, as AdManager::Init does.
void AdsHandler::Reset() {
    // The waiting routines are stopped before their handles are replaced, since without a handle
    // they could no longer be stopped and would still send their requests.
    CoLoadReward.Stop();
    CoLoadInter.Stop();
    CoLoadReward = platform::RoutineHandle();
    CoLoadInter = platform::RoutineHandle();
    m_rewardInFlight = false;
    m_interInFlight = false;
    rewardedAd.reset();
    interAd.reset();
    isInitSuccess = false;
    // These events share one type and can be cleared in a loop. A new event has to be added to
    // this list, or its subscribers would survive a Reset.
    for (Event* event :
         {&OnADInitEvent, &OnInterLoadSucceedEvent, &OnInterLoadFailEvent, &OnInterShownEvent,
          &OnInterFailedToShowEvent, &OnInterCloseEvent, &OnRVLoadSucceedEvent, &OnRVLoadFailedEvent,
          &OnRVShownEvent, &OnRVRewardUserEvent, &OnRVFailedToShowEvent, &OnRVCloseEvent}) {
        event->clear();
    }
    // The paid events pass a value and the advert, so they have another type and are cleared on
    // their own.
    OnInterPaidEvent.clear();
    OnRVPaidEvent.clear();
}

// Adverts, subscribers and running loads stay with the original. The copy takes over the enabled
// state and needs its own Init.
std::unique_ptr<platform::Component> AdsHandler::Clone() const {
    auto copy = std::make_unique<AdsHandler>();
    copy->SetEnabled(enabled());
    return copy;
}
