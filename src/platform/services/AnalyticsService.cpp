// AnalyticsService: the current service and the local one's lines.
#include "platform/services/AnalyticsService.hpp"

#include "platform/services/AnalyticsSink.hpp"

#include <fmt/format.h>

namespace platform {

namespace {

// Chooses the analytics service that callers get and turns the local service's events into sink
// records. Current looks at this pointer on every call and falls back to a local service built on
// first use, so it has a service to return even when nothing is installed. The local methods
// ignore Record's result, so callers do not learn of a failed write.
AnalyticsService* s_installed = nullptr;

}  // namespace

AnalyticsService& AnalyticsService::Current() {
    static LocalAnalyticsService local;
    return s_installed != nullptr ? *s_installed : local;
}

void AnalyticsService::Install(AnalyticsService* service) {
    s_installed = service;
}

void LocalAnalyticsService::NewDesignEvent(std::string_view identifier) {
    AnalyticsSink::Record(AnalyticsSink::Service::Analytics, AnalyticsSink::Kind::Design, identifier);
}

void LocalAnalyticsService::NewAdEvent(std::string_view action, std::string_view adType,
                                       std::string_view network, std::string_view placement) {
    AnalyticsSink::Record(AnalyticsSink::Service::Analytics, AnalyticsSink::Kind::Ad,
                          fmt::format("{0}:{1}:{2}:{3}", action, adType, network, placement));
}

// Shares the Ad kind with NewAdEvent; the leading "impression" is what tells the two apart.
void LocalAnalyticsService::RegisterImpression(std::string_view adType, std::string_view placementId) {
    AnalyticsSink::Record(AnalyticsSink::Service::Analytics, AnalyticsSink::Kind::Ad,
                          fmt::format("impression:{0}:{1}", adType, placementId));
}

}  // namespace platform
