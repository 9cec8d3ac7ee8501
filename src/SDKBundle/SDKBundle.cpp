// SDKBundle: event identifiers, the settings cache and the hand-off to AnalyticsManager.
#include "SDKBundle/SDKBundle.hpp"

#include "SDKBundle/Internal/AnalyticsManager.hpp"
#include "SDKBundle/SDKBundleSettings.hpp"

#include <fmt/format.h>

#include <iterator>
#include <memory>

namespace {

// Appends a value's text to out.
struct ValueTextVisitor {
    // A reference, so each value is appended in place to the caller's string, which must outlive
    // the visitor.
    std::string& out;
    void operator()(std::monostate) const {}
    // Without this overload a bool would promote to int32_t and read as "1" or "0".
    void operator()(bool value) const { out += value ? "True" : "False"; }
    void operator()(int32_t value) const { fmt::format_to(std::back_inserter(out), "{}", value); }
    void operator()(float value) const { fmt::format_to(std::back_inserter(out), "{}", value); }
    void operator()(double value) const { fmt::format_to(std::back_inserter(out), "{}", value); }
    void operator()(const std::string& value) const { out += value; }
};

// loaded is kept apart from settings so that a failed load is remembered too: loaded true with
// settings empty means the resource was tried and refused, and error holds the reason.
struct SettingsCache {
    bool loaded = false;
    std::optional<SDKBundleSettings> settings;
    std::string error;
};

// The cache is built on the first call, so it does not depend on the order in which static objects
// are initialised.
SettingsCache& Cache() {
    static SettingsCache cache;
    return cache;
}

// The reference may point into the cache, so it is good only until ReloadSettings; the getters
// below copy their field out at once.
const SDKBundleSettings& SettingsOrDefaults() {
    static const SDKBundleSettings defaults;
    const SDKBundleSettings* settings = SDKBundle::SDKSettings();
    return settings != nullptr ? *settings : defaults;
}

}  // namespace

std::string SDKBundle::ValueText(const EventValue& value) {
    std::string text;
    std::visit(ValueTextVisitor{text}, value);
    return text;
}

std::string SDKBundle::EventIdentifier(std::string_view eventName, std::span<const EventValue> values) {
    std::string identifier;
    EventIdentifier(eventName, values, identifier);
    return identifier;
}

// An absent value still leaves its colon, so positions stay fixed: "Level" with an absent value
// and then 3 gives "Level::3". With no values the identifier is the bare name.
void SDKBundle::EventIdentifier(std::string_view eventName, std::span<const EventValue> values,
                                std::string& out) {
    out.assign(eventName);
    for (const EventValue& value : values) {
        out += ':';
        std::visit(ValueTextVisitor{out}, value);
    }
}

void SDKBundle::TrackCustomEvent(std::string_view eventName, std::span<const EventValue> values) {
    AnalyticsManager::TrackCustomEvent(eventName, values);
}

void SDKBundle::TrackSocialCustomEvent(std::string_view eventName,
                                       const std::optional<SocialParameters>& parameters) {
    AnalyticsManager::TrackSocialCustomEvent(eventName, parameters);
}

const SDKBundleSettings* SDKBundle::SDKSettings() {
    SettingsCache& cache = Cache();
    if (!cache.loaded) {
        // Set before the load, whatever its result, so a missing or malformed resource is not read
        // again on each getter call.
        cache.loaded = true;
        cache.error.clear();
        cache.settings = SDKBundleSettings::Load(&cache.error);
    }
    return cache.settings ? &*cache.settings : nullptr;
}

// This does not load anything: the text is empty until SDKSettings has run and failed.
const std::string& SDKBundle::SettingsError() {
    return Cache().error;
}

// Replaces the flag, the settings and the error together. Pointers handed out by SDKSettings must
// not be used after this.
void SDKBundle::ReloadSettings() {
    Cache() = SettingsCache{};
}

// Like the getters below, this may be the call that loads the resource.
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

// The ids are returned by value, so a caller's copy survives ReloadSettings.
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
