// AnalyticsService: what the game asks of an analytics service, and the local one that writes to
// analytics.jsonl.
#pragma once

#include <string_view>

namespace platform {

// An analytics service: design events by identifier, advert events and impression registration.
// Main thread only.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    virtual void Initialize() = 0;
    [[nodiscard]] virtual bool IsInitialized() const = 0;
    // The service's own name, used in the bundle's log lines.
    [[nodiscard]] virtual std::string_view Name() const = 0;
    virtual void NewDesignEvent(std::string_view identifier) = 0;
    // An advert step: action ("show"), advert kind ("interstitial", "rewarded_video"), network and placement.
    virtual void NewAdEvent(std::string_view action, std::string_view adType, std::string_view network,
                            std::string_view placement) = 0;
    // Registers a loaded advert for impression-revenue tracking.
    virtual void RegisterImpression(std::string_view adType, std::string_view placementId) = 0;

    // The service in use: the local one unless a test installed another (borrowed; nullptr restores).
    static AnalyticsService& Current();
    static void Install(AnalyticsService* service);
};

// Writes every event to the analytics sink (service "analytics"): design events as their identifier,
// advert events as "show:rewarded_video:Admob:ad_Total_Reward_Showed" and impression registrations as
// "impression:rewarded_video:<placement>" (kind "ad"). Events before Initialize are kept too: the file
// is local, nothing is lost by writing them.
class LocalAnalyticsService final : public AnalyticsService {
public:
    static constexpr std::string_view ServiceName = "LocalAnalytics";

    void Initialize() override { m_initialized = true; }
    [[nodiscard]] bool IsInitialized() const override { return m_initialized; }
    [[nodiscard]] std::string_view Name() const override { return ServiceName; }
    void NewDesignEvent(std::string_view identifier) override;
    void NewAdEvent(std::string_view action, std::string_view adType, std::string_view network,
                    std::string_view placement) override;
    void RegisterImpression(std::string_view adType, std::string_view placementId) override;

private:
    bool m_initialized = false;
};

}  // namespace platform
