// SDKBundle: event identifiers, the bundle's log lines and the hand-off to the local sink.
#include "SDKBundle/SDKBundle.hpp"

#include "platform/core/Log.hpp"
#include "platform/services/AnalyticsSink.hpp"

#include <fmt/format.h>

namespace {

// The bundle's own log form: " SDKBundle/" + tag + ": " + message.
std::string BundleLine(std::string_view tag, std::string_view message) {
    return fmt::format(" SDKBundle/{0}: {1}", tag, message);
}

struct ValueTextVisitor {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(bool value) const { return value ? "True" : "False"; }
    std::string operator()(int32_t value) const { return std::to_string(value); }
    std::string operator()(float value) const { return fmt::format("{}", value); }
    std::string operator()(double value) const { return fmt::format("{}", value); }
    std::string operator()(const std::string& value) const { return value; }
};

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
    if (values.size() > maxEventCount) {
        platform::Log::Error(
            BundleLine("Event Error",
                       fmt::format("More than  {0} events count, please use other methods!", maxEventCount)));
    }
    const std::string identifier = EventIdentifier(eventName, values);
    platform::AnalyticsSink::Record(platform::AnalyticsSink::Service::Analytics,
                                    platform::AnalyticsSink::Kind::Design, identifier);
    platform::Log::Info(BundleLine("KoGamesAnalytics", fmt::format("Sending event {0} to {1}", identifier,
                                                                   platform::AnalyticsSink::ServiceName)));
}

void SDKBundle::TrackSocialCustomEvent(std::string_view eventName) {
    platform::AnalyticsSink::Record(platform::AnalyticsSink::Service::Social,
                                    platform::AnalyticsSink::Kind::App, eventName);
}
