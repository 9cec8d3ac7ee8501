// AnalyticsManager: design events to the analytics service and app events to the social network.
#pragma once

#include "SDKBundle/SDKBundle.hpp"

#include <optional>
#include <span>
#include <string_view>

struct SDKBundleSettings;

class AnalyticsManager {
public:
    static constexpr std::string_view TAG = "KoGamesAnalytics";

    // Starts the social network reporting; neither argument changes anything.
    static void Initialize(const SDKBundleSettings* settings, bool consent);
    // The app came back from a pause: the social network is started again (or told of the activation).
    static void OnApplicationResume();
    // More than SDKBundle::maxEventCount values are logged as an error; the event is sent whole anyway.
    static void TrackCustomEvent(std::string_view eventName, std::span<const SDKBundle::EventValue> values);
    static void TrackSocialCustomEvent(std::string_view eventName,
                                       const std::optional<SDKBundle::SocialParameters>& parameters);
    // Initialises the analytics service and logs "Initializing <service name>".
    static void CreateAnalyticsService();
};
