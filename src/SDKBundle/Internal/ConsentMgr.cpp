// ConsentMgr: the date rule, the consent service's answers and the one start of the ad manager.
#include "SDKBundle/Internal/ConsentMgr.hpp"

#include "SDKBundle/AdManager.hpp"
#include "SDKBundle/Internal/KoLog.hpp"
#include "platform/core/Time.hpp"
#include "platform/services/AdNetwork.hpp"
#include "platform/services/ConsentService.hpp"

#include <chrono>
#include <locale>

namespace {

// Decides when the ad manager may start. Init sets up the ad network, starts the ad manager at
// once if the known consent status allows it, and from the cut-off date also asks the consent
// service for an update, whose answers come back through OnConsentInfoUpdated and
// OnConsentComplete. These paths meet in StartAdManager, where _isInitialized turns a repeated
// start into a no-op; a failed gathering is logged and ends there too.
bool NoConsentNeeded(platform::ConsentStatus status) {
    return status == platform::ConsentStatus::Obtained || status == platform::ConsentStatus::NotRequired;
}

}  // namespace

void ConsentMgr::Init() {
    // Applied before any path below can start the ad manager, because AdsHandler counts on network
    // answers arriving on the main thread.
    if (platform::AdNetwork* network = platform::AdNetwork::Current()) {
        network->SetPauseAppDuringFullScreenAds(true);
        network->SetRaiseEventsOnMainThread(true);
    }
    // There is no return after this early start: the consent update below still runs, and its
    // later StartAdManager call finds the flag set.
    if (NoConsentNeeded(platform::ConsentService::Current().Status())) {
        StartAdManager();
    }
    if (IsShowTime()) {
        KoLog::Log(TAG, "Gathering consent.");
        GatherConsent();
    } else {
        KoLog::Log(TAG, "Not Time Show Ads gathering consent.");
        StartAdManager();
    }
}

bool ConsentMgr::IsShowTime() {
    // Dates are written and read the en-US way (the classic locale writes them so).
    std::locale::global(std::locale::classic());
    using namespace std::chrono;
    constexpr sys_days showFrom = year{2024} / January / 14;
    // Dropping the time of day makes the switch fall at 00:00 UTC: 13 January 23:59 floors to the
    // 13th and gives false.
    return floor<days>(platform::Time::NowUtc()) >= showFrom;
}

void ConsentMgr::GatherConsent() {
    KoLog::Log(TAG, "Gathering consent information.");
    platform::ConsentService::Current().RequestInfoUpdate(
        false, [](const std::optional<std::string>& error) { Instance().OnConsentInfoUpdated(error); });
}

void ConsentMgr::OnConsentInfoUpdated(const std::optional<std::string>& error) {
    if (error) {
        OnConsentComplete(error);
        return;
    }
    platform::ConsentService& consent = platform::ConsentService::Current();
    // The status is read again because the update may have changed it; the form is requested only
    // if consent is still open.
    if (NoConsentNeeded(consent.Status())) {
        OnConsentComplete(std::nullopt);
        return;
    }
    consent.LoadAndShowFormIfRequired(
        [](const std::optional<std::string>& formError) { Instance().OnConsentComplete(formError); });
}

void ConsentMgr::OnConsentComplete(const std::optional<std::string>& error) {
    if (error) {
        KoLog::LogE(TAG, "Failed to gather consent with error: " + *error);
    } else {
        KoLog::Log(TAG, "Consent has been updated: " +
                            std::string(platform::Name(platform::ConsentService::Current().Status())));
    }
    StartAdManager();
}

void ConsentMgr::StartAdManager() {
    // Tests whether the optional holds a value, not the value itself; true is all that gets
    // stored, and Reset empties it.
    if (_isInitialized) {
        return;
    }
    // Set before Init, so a call that comes back here during the ad manager's start returns above.
    _isInitialized = true;
    AdManager::Instance().Init();
    KoLog::Log("KoSDKBundle", "Initializing Ads");
}
