// AdsHandler: the bundle's adapter to the advert network: one rewarded advert and one interstitial kept
// loaded, throttled requests with a back-off, every step reported, plain events for AdManager.
#pragma once

#include "SDKBundle/WaitRequest.hpp"
#include "frame/SingletonComponent.hpp"
#include "platform/routine/RoutineRunner.hpp"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Advert;
}

// A scene-object singleton kept across scene loads; AdManager::Init starts it. Its Update steps the
// request throttles (game time). Load routines run on the bundle's routine host (KoCoDelegator). Every
// network answer arrives on the main thread.
class AdsHandler : public SingletonComponent<AdsHandler> {
public:
    static constexpr std::string_view TypeName = "AdsHandler";
    static constexpr std::string_view TAG = "AdsHandler";
    static constexpr std::string_view SDK_NAME = "Admob";
    static constexpr std::string_view AD_TOTAL_EVENT = "ad_aa_Total_Event";
    // Minutes played up to which an opening also reports the minutes.
    static constexpr int MinutesReportLimit = 50;

    using Event = std::vector<std::function<void()>>;
    using PaidEvent = std::vector<std::function<void(double value, const platform::Advert& advert)>>;

    // The test placements of the house network (not used for loading).
    std::string rewardTestId = "house-test-rewarded";
    std::string interTestId = "house-test-interstitial";
    std::string bannerTestId = "house-test-banner";
    std::string rewardId;
    std::string interId;
    std::string bannerId;
    bool isInitSuccess = false;
    // Inter, Reward, Banner.
    std::array<WaitRequest, 3> waitRequestList{
        WaitRequest(RequestType::Inter), WaitRequest(RequestType::Reward), WaitRequest(RequestType::Banner)};
    // The load routines of each kind while they wait for their throttle.
    platform::RoutineHandle CoLoadReward;
    platform::RoutineHandle CoLoadInter;
    std::shared_ptr<platform::Advert> rewardedAd;
    std::shared_ptr<platform::Advert> interAd;

    Event OnADInitEvent;
    Event OnInterLoadSucceedEvent;
    Event OnInterLoadFailEvent;
    Event OnInterShownEvent;
    Event OnInterFailedToShowEvent;
    Event OnInterCloseEvent;
    PaidEvent OnInterPaidEvent;
    Event OnRVLoadSucceedEvent;
    Event OnRVLoadFailedEvent;
    Event OnRVShownEvent;
    Event OnRVRewardUserEvent;
    Event OnRVFailedToShowEvent;
    Event OnRVCloseEvent;
    PaidEvent OnRVPaidEvent;

    void Init();
    void LoadInterAD();
    void LoadRewardAD();
    void ShowInterstitialAD();
    void ShowRewardAD();
    [[nodiscard]] bool IsInterstitialADReady() const;
    [[nodiscard]] bool IsRewardADReady() const;
    // A load of that kind is waiting for its throttle or for the network's answer.
    [[nodiscard]] bool IsLoading(RequestType type) const;

    [[nodiscard]] bool IsReadyRequest(RequestType type) const { return Throttle(type).IsReadyRequest(); }
    void AddRequestDelayTime(RequestType type) { Throttle(type).AddDelayTime(); }
    void AddRequestFailTime(RequestType type) { Throttle(type).AddFailTime(); }
    void RemoveRequestFailTime(RequestType type) { Throttle(type).RemoveFailTime(); }
    [[nodiscard]] const WaitRequest& Throttle(RequestType type) const {
        return waitRequestList[static_cast<size_t>(type)];
    }
    [[nodiscard]] WaitRequest& Throttle(RequestType type) {
        return waitRequestList[static_cast<size_t>(type)];
    }

    // A new bundle start: nothing loaded, no subscribers, throttles ready.
    void Reset();

    [[nodiscard]] std::unique_ptr<platform::Component> Clone() const override;

    // The per-frame step (Update runs it).
    void FrameStep();

protected:
    void Update() override { FrameStep(); }

private:
    void Load(RequestType type);
    // The throttle is ready: the old advert goes, a new one is asked for.
    void Request(RequestType type);
    void OnLoaded(RequestType type, std::shared_ptr<platform::Advert> advert);
    void OnLoadFailed(RequestType type, const std::string& message);
    void Subscribe(RequestType type, platform::Advert& advert);
    void OnOpened(RequestType type);
    void OnFailedToShow(RequestType type, const std::string& message);
    void OnClosed(RequestType type);
    void OnUserEarnedReward();
    static void Raise(const Event& event);

    // A request of that kind is waiting for the network's answer.
    bool m_rewardInFlight = false;
    bool m_interInFlight = false;
};
