// SDKBundleSettings: the JSON reader of the settings resource.
#include "SDKBundle/SDKBundleSettings.hpp"

#include "platform/resources/Resources.hpp"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

// Reads one field when present; false (and the reason) when it has the wrong type.
template <typename T>
bool ReadField(const Json& json, const char* name, T& field, std::string& error) {
    const auto it = json.find(name);
    // An absent name counts as success and leaves the field at its default.
    if (it == json.end()) {
        return true;
    }
    // The test is chosen at compile time from the field's type. A float field takes whole numbers
    // too, so 180 and 180.0 both fit, while null fits no field. The last branch treats every other
    // T as a string, so a field of a new type needs its own branch.
    const bool fits = [&] {
        if constexpr (std::is_same_v<T, bool>) {
            return it->is_boolean();
        } else if constexpr (std::is_same_v<T, float>) {
            return it->is_number();
        } else {
            return it->is_string();
        }
    }();
    if (!fits) {
        error = std::string("the field \"") + name + "\" has the wrong type";
        return false;
    }
    // get throws on a type mismatch, which the test above has ruled out.
    field = it->get<T>();
    return true;
}

}  // namespace

// The reason is gathered in a local string because error may be null; error is written only on
// failure.
std::optional<SDKBundleSettings> SDKBundleSettings::Parse(std::string_view text, std::string* error) {
    // The null is the absent parser callback and false turns exceptions off: malformed text gives
    // a discarded value, which the next test catches.
    const Json json = Json::parse(text, nullptr, false);
    std::string reason;
    if (json.is_discarded() || !json.is_object()) {
        reason = "it is not a JSON object";
    }
    SDKBundleSettings settings;
    if (reason.empty()) {
        // The chain stops at the first field of the wrong type, so reason names that one. Fields
        // read before it are already set, but the whole object is dropped below. Names not listed
        // here are ignored.
        const bool ok =
            ReadField(json, "enableFPS", settings.enableFPS, reason) &&
            ReadField(json, "enableOpenIntervalTime", settings.enableOpenIntervalTime, reason) &&
            ReadField(json, "firstOpenInterstitialIntervalTime", settings.firstOpenInterstitialIntervalTime,
                      reason) &&
            ReadField(json, "OpenInterstitialIntervalTime", settings.OpenInterstitialIntervalTime, reason) &&
            ReadField(json, "interstitialIntervalTime", settings.interstitialIntervalTime, reason) &&
            ReadField(json, "androidRewardAdUnitID", settings.androidRewardAdUnitID, reason) &&
            ReadField(json, "androidInterstitialAdUnitID", settings.androidInterstitialAdUnitID, reason) &&
            ReadField(json, "androidBannerAdUnitID", settings.androidBannerAdUnitID, reason) &&
            ReadField(json, "iOSRewardAdUnitID", settings.iOSRewardAdUnitID, reason) &&
            ReadField(json, "iOSInterstitialAdUnitID", settings.iOSInterstitialAdUnitID, reason) &&
            ReadField(json, "iOSBannerAdUnitID", settings.iOSBannerAdUnitID, reason) &&
            ReadField(json, "ratingPageUrl", settings.ratingPageUrl, reason) &&
            ReadField(json, "disableVideo", settings.disableVideo, reason) &&
            ReadField(json, "EditorIdfa", settings.EditorIdfa, reason);
        (void)ok;
        // The credential fields are left as they are: nothing reads them.
    }
    // An empty reason is what marks success, so each failure above has to fill it.
    if (!reason.empty()) {
        if (error != nullptr) {
            *error = reason;
        }
        return std::nullopt;
    }
    return settings;
}

// An empty resource is not a missing one: its text goes to Parse and is refused there as not being
// a JSON object.
std::optional<SDKBundleSettings> SDKBundleSettings::Load(std::string* error) {
    const std::optional<std::string> text = platform::Resources::LoadText(ResourcePath);
    if (!text) {
        if (error != nullptr) {
            *error = "missing";
        }
        return std::nullopt;
    }
    return Parse(*text, error);
}
