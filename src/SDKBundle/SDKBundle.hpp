// SDKBundle: the bundle's façade for analytics events, used by the game and by the bundle itself.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Events go to the local analytics sink (platform::AnalyticsSink, "analytics.jsonl" in the data folder).
class SDKBundle {
public:
    // One value of a design event; monostate is an absent value and reads as empty text.
    using EventValue = std::variant<std::monostate, bool, int32_t, float, double, std::string>;

    // More values than this are reported as an error (and still sent).
    static constexpr size_t maxEventCount = 4;

    // Sends one design event whose identifier is the name followed by ":" and each value in turn, e.g.
    // ("UploadEvent", {"UnlockLevel", 9}) sends "UploadEvent:UnlockLevel:9".
    static void TrackCustomEvent(std::string_view eventName, const std::vector<EventValue>& values);
    static void TrackCustomEvent(std::string_view eventName, std::initializer_list<EventValue> values) {
        TrackCustomEvent(eventName, std::vector<EventValue>(values));
    }

    // Sends one social network app event by name alone.
    static void TrackSocialCustomEvent(std::string_view eventName);

    // The identifier TrackCustomEvent sends for these values.
    [[nodiscard]] static std::string EventIdentifier(std::string_view eventName,
                                                     const std::vector<EventValue>& values);
    // A value's text in an identifier: whole numbers as digits, fractions in their shortest exact form
    // ("0.5", "1e-05"), bools as "True"/"False", texts as they are, an absent value as "".
    [[nodiscard]] static std::string ValueText(const EventValue& value);
};
