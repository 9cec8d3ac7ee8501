// SDKBundleSettings: the bundle's settings object, read from the resource "SDKBundle/Settings".
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Every field with its fresh-object default. The resource is a JSON object with these names; a field it
// leaves out keeps its default. The credential fields are carried for the outside services that would
// read them; nothing in the bundle does.
struct SDKBundleSettings {
    static constexpr std::string_view ResourcePath = "SDKBundle/Settings";

    bool enableFPS = false;
    bool enableOpenIntervalTime = true;
    float firstOpenInterstitialIntervalTime = 180.0f;
    float OpenInterstitialIntervalTime = 60.0f;
    float interstitialIntervalTime = 15.0f;

    std::string androidRewardAdUnitID;
    std::string androidInterstitialAdUnitID;
    std::string androidBannerAdUnitID;
    std::string iOSRewardAdUnitID;
    std::string iOSInterstitialAdUnitID;
    std::string iOSBannerAdUnitID;

    // The store page the rating prompt opens; empty: nowhere to go.
    std::string ratingPageUrl;

    // Credentials of the outside services: not read.
    std::string androidGameKey;
    std::string androidSecretKey;
    std::string iOSGameKey;
    std::string iOSSecretKey;
    std::string socialAppId;
    std::string socialClientToken;
    std::string androidAdAppId;
    std::string iOSAdAppId;
    bool disableVideo = false;
    std::string EditorIdfa;

    // The settings in that text; nothing (and the reason in error) when it is not a JSON object or a
    // field has the wrong type.
    [[nodiscard]] static std::optional<SDKBundleSettings> Parse(std::string_view text,
                                                                std::string* error = nullptr);
    // The settings resource; nothing when it is missing (error "missing") or malformed (the reason).
    [[nodiscard]] static std::optional<SDKBundleSettings> Load(std::string* error = nullptr);
};
