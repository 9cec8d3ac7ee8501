// SDKBundle: the bundle's façade for analytics events and its settings, used by the game and by the
// bundle itself.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct SDKBundleSettings;

// Design events go to the analytics service, social events to the social network (through SocialMgr,
// which keeps them until the network is ready). Main thread only.
class SDKBundle {
public:
    // One value of a design event; monostate is an absent value and reads as empty text.
    using EventValue = std::variant<std::monostate, bool, int32_t, float, double, std::string>;
    using SocialParameters = std::map<std::string, std::string, std::less<>>;

    static constexpr std::string_view Version = "1.3.1";
    // More values than this are reported as an error (and still sent).
    static constexpr size_t maxEventCount = 4;

    // Sends one design event whose identifier is the name followed by ":" and each value in turn, e.g.
    // ("UploadEvent", {"UnlockLevel", 9}) sends "UploadEvent:UnlockLevel:9".
    static void TrackCustomEvent(std::string_view eventName, std::span<const EventValue> values);
    static void TrackCustomEvent(std::string_view eventName, std::initializer_list<EventValue> values) {
        TrackCustomEvent(eventName, std::span<const EventValue>(values.begin(), values.size()));
    }

    // Sends one social network app event, with or without parameters.
    static void TrackSocialCustomEvent(std::string_view eventName,
                                       const std::optional<SocialParameters>& parameters = std::nullopt);

    // The identifier TrackCustomEvent sends for these values.
    [[nodiscard]] static std::string EventIdentifier(std::string_view eventName,
                                                     std::span<const EventValue> values);
    // The same, written over out (whose storage is kept: the minute's event allocates nothing).
    static void EventIdentifier(std::string_view eventName, std::span<const EventValue> values,
                                std::string& out);
    // A value's text in an identifier: whole numbers as digits, fractions in their shortest exact form
    // ("0.5", "1e-05"), bools as "True"/"False", texts as they are, an absent value as "".
    [[nodiscard]] static std::string ValueText(const EventValue& value);

    // The settings resource "SDKBundle/Settings", loaded on first use and kept; nullptr when it is
    // missing or malformed (the reason is in SettingsError).
    [[nodiscard]] static const SDKBundleSettings* SDKSettings();
    [[nodiscard]] static const std::string& SettingsError();
    // Drops the kept settings so the next SDKSettings reads the resource again (each bundle start does).
    static void ReloadSettings();

    // The settings' fields, or a fresh object's defaults without settings.
    [[nodiscard]] static bool IsEnableOpenIntervalTime();
    [[nodiscard]] static float GetFirstOpenInterIntervalTime();
    [[nodiscard]] static float GetOpenInterIntervalTime();
    [[nodiscard]] static float GetInterIntervalTime();
    [[nodiscard]] static std::string GetRewardUnitID();
    [[nodiscard]] static std::string GetInterUnitID();
    [[nodiscard]] static std::string GetBannerUnitID();
    [[nodiscard]] static std::string GetRatingPageUrl();

    // The frame-rate label also shows when the command line asks for it (--fps).
    static void ForceFpsLabel(bool show) { s_forceFps = show; }
    [[nodiscard]] static bool IsFpsLabelForced() { return s_forceFps; }

private:
    static inline bool s_forceFps = false;
};
