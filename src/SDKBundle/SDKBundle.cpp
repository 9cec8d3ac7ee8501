// SDKBundle: event identifiers, the settings cache and the hand-off to AnalyticsManager.
#include "SDKBundle/SDKBundle.hpp"

#include "SDKBundle/Internal/AnalyticsManager.hpp"
#include "SDKBundle/SDKBundleSettings.hpp"

#include <fmt/format.h>

#include <memory>

namespace {

struct ValueTextVisitor {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(bool value) const { return value ? "True" : "False"; }
    std::string operator()(int32_t value) const { return std::to_string(value); }
    std::string operator()(float value) const { return fmt::format("{}", value); }
    std::string operator()(double value) const { return fmt::format("{}", value); }
    std::string operator()(const std::string& value) const { return value; }
};

struct SettingsCache {
    bool loaded = false;
    std::optional<SDKBundleSettings> settings;
    std::string error;
};

SettingsCache& Cache() {
    static SettingsCache cache;
    return cache;
}

const SDKBundleSettings& SettingsOrDefaults() {
    static const SDKBundleSettings defaults;
    const SDKBundleSettings* settings = SDKBundle::SDKSettings();
    return settings != nullptr ? *settings : defaults;
}

}  // namespace

std::string SDKBundle::ValueText(const EventValue& value) {
    return std::visit(ValueTextVisitor{}, value);
}

std::string SDKBundle::EventIdentifier(std::string_view eventName, const std::vector<EventValue>& values) {
    std::string identifier(eventName);
    for (const EventValue& value : values) {
        identifier += ':';
        identifier += ValueText(value);
    }
    return identifier;
}

void SDKBundle::TrackCustomEvent(std::string_view eventName, const std::vector<EventValue>& values) {
    AnalyticsManager::TrackCustomEvent(eventName, values);
}

void SDKBundle::TrackSocialCustomEvent(std::string_view eventName,
                                       const std::optional<SocialParameters>& parameters) {
    AnalyticsManager::TrackSocialCustomEvent(eventName, parameters);
}

const SDKBundleSettings* SDKBundle::SDKSettings() {
    SettingsCache& cache = Cache();
    if (!cache.loaded) {
        cache.loaded = true;
        cache.error.clear();
        cache.settings = SDKBundleSettings::Load(&cache.error);
    }
    return cache.settings ? &*cache.settings : nullptr;
}

const std::string& SDKBundle::SettingsError() {
    return Cache().error;
}

void SDKBundle::ReloadSettings() {
    Cache() = SettingsCache{};
}

bool SDKBundle::IsEnableOpenIntervalTime() {
    return SettingsOrDefaults().enableOpenIntervalTime;
}

float SDKBundle::GetFirstOpenInterIntervalTime() {
    return SettingsOrDefaults().firstOpenInterstitialIntervalTime;
}

float SDKBundle::GetOpenInterIntervalTime() {
    return SettingsOrDefaults().OpenInterstitialIntervalTime;
}

float SDKBundle::GetInterIntervalTime() {
    return SettingsOrDefaults().interstitialIntervalTime;
}

std::string SDKBundle::GetRewardUnitID() {
    return SettingsOrDefaults().androidRewardAdUnitID;
}

std::string SDKBundle::GetInterUnitID() {
    return SettingsOrDefaults().androidInterstitialAdUnitID;
}

std::string SDKBundle::GetBannerUnitID() {
    return SettingsOrDefaults().androidBannerAdUnitID;
}

std::string SDKBundle::GetRatingPageUrl() {
    return SettingsOrDefaults().ratingPageUrl;
}
