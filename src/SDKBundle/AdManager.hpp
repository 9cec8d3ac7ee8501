// AdManager: when an interstitial may show, showing rewarded adverts and delivering their rewards, the
// advert counters and the bundle's advert events.
#pragma once

#include "SDKBundle/WaitRequest.hpp"
#include "frame/SingletonComponent.hpp"
#include "platform/routine/RoutineHost.hpp"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// A scene-object singleton kept across scene loads, started once by the consent step (Init). Its
// Update is the interstitial clock and the "not loaded" throttles; the reward callback runs as one of
// its own routines, 0.1 s of game time after the reward event.
class AdManager : public SingletonComponent<AdManager, platform::RoutineHost> {
public:
    static constexpr std::string_view TypeName = "AdManager";
    static constexpr std::string_view TAG = "AdManager";
    static constexpr std::string_view REWARD_AD_COUNT = "PLAYER_AD_COUNT";
    static constexpr std::string_view INTERSTITIAL_AD_COUNT = "PLAYER_INTERSTITIAL_AD_COUNT";
    static constexpr std::string_view AD_IS_FIRST_OPEN = "AD_IS_FIRST_OPEN";
    static constexpr std::string_view REMOVE_AD_KEY = "REMOVE_NO_KEY";
    static constexpr float delayRewardTime = 0.1f;
    // Counter values that are reported.
    static constexpr std::array<int, 5> adCountList{1, 5, 10, 15, 20};

    float curInterTime = 0.0f;
    float interIntervalTime = 0.0f;
    float countdownOpenTime = 0.0f;
    bool isReadyInterTime = false;
    std::string AdName;
    std::function<void()> rewardDoneCallBack;
    std::function<void()> rewardFailedCallBack;
    WaitLogEvent interLogEvent{RequestType::Inter};
    WaitLogEvent rewardLogEvent{RequestType::Reward};
    bool IsPlayingAD = false;

    // True once Init ran on the live manager (asks without making one).
    [[nodiscard]] static bool IsStarted();

    void Init();
    [[nodiscard]] bool IsInterstitialADReady() const;
    [[nodiscard]] bool IsInterstitialCanShow() const;
    void ShowInterstitialAD();
    [[nodiscard]] bool IsRewardADReady() const;
    void ShowRewardAD(std::string_view _adName, std::function<void()> doneCallBack,
                      std::function<void()> failedCallBack);
    // No interstitial for a full interval from now.
    void ResetInterTime();
    void RemoveAds();

    void OnInterClose();
    void OnRVRewardUser();
    void OnRVFailedToShow();
    void OnRVClose();

    [[nodiscard]] int RewardAdCount() const { return m_rewardAdCount; }
    void RewardAdCount(int value);
    [[nodiscard]] int InterstitialAdCount() const { return m_intertitialAdCount; }
    void InterstitialAdCount(int value);
    [[nodiscard]] bool IsFirstOpen() const { return m_isFirstOpen; }
    [[nodiscard]] bool IsRemoveAD() const { return m_isRemoveAD; }

    [[nodiscard]] std::unique_ptr<platform::Component> Clone() const override;

    // The per-frame step (Update runs it).
    void FrameStep();

protected:
    void Update() override { FrameStep(); }

private:
    // Reports "ad_<kind>_Count_<value>" when the value is one of adCountList.
    static void LogAdCount(std::string_view kind, int value);
    static void TotalEvent(std::string_view value);

    int m_rewardAdCount = 0;
    int m_intertitialAdCount = 0;
    bool m_isFirstOpen = true;
    bool m_isRemoveAD = false;
    bool m_started = false;
};
