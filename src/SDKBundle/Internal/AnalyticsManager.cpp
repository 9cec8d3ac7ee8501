// AnalyticsManager: the event identifier check and the hand-off to the services.
#include "SDKBundle/Internal/AnalyticsManager.hpp"

#include "SDKBundle/Internal/KoLog.hpp"
#include "SDKBundle/Internal/SocialMgr.hpp"
#include "platform/services/AnalyticsService.hpp"

#include <fmt/format.h>

// Sends the bundle's events to two separate receivers: TrackCustomEvent joins a name and its
// values into one identifier for the analytics service, while TrackSocialCustomEvent hands name
// and parameters to SocialMgr. Initialize starts only the social side; the analytics service gets
// its own start in CreateAnalyticsService, which the bundle's Awake calls after the consent step
// has begun.
void AnalyticsManager::Initialize(const SDKBundleSettings*, bool) {
    SocialMgr::Instance().Init();
    KoLog::Log("KoSDKBundle", "Initializing AnalyticsManager");
}

void AnalyticsManager::OnApplicationResume() {
    SocialMgr& social = SocialMgr::Instance();
    // A resume while isInit is false does nothing, so this path can repeat a start but cannot make
    // the first one; that is left to Initialize.
    if (social.isInit) {
        social.Init();
    }
}

void AnalyticsManager::TrackCustomEvent(std::string_view eventName,
                                        std::span<const SDKBundle::EventValue> values) {
    if (values.size() > SDKBundle::maxEventCount) {
        KoLog::LogE("Event Error", "More than  {0} events count, please use other methods!",
                    SDKBundle::maxEventCount);
    }
    // Kept between events (main thread only), so a steady stream of them does not allocate.
    static std::string identifier;
    SDKBundle::EventIdentifier(eventName, values, identifier);
    platform::AnalyticsService& service = platform::AnalyticsService::Current();
    service.NewDesignEvent(identifier);
    KoLog::Log(TAG, "Sending event {0} to {1}", identifier, service.Name());
}

void AnalyticsManager::TrackSocialCustomEvent(std::string_view eventName,
                                              const std::optional<SDKBundle::SocialParameters>& parameters) {
    SocialMgr::Instance().TrackEvent(eventName, parameters);
}

void AnalyticsManager::CreateAnalyticsService() {
    platform::AnalyticsService& service = platform::AnalyticsService::Current();
    service.Initialize();
    KoLog::Log("KoSDKBundle", "Initializing {0}", service.Name());
}
