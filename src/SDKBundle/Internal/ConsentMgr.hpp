// ConsentMgr: the privacy-consent step of the bundle's start, which ends by starting the ad manager.
#pragma once

#include "frame/Singleton.hpp"

#include <optional>
#include <string>

class ConsentMgr : public Singleton<ConsentMgr> {
public:
    static constexpr std::string_view TAG = "ConsentMgr";

    // Set once the ad manager has been started.
    std::optional<bool> _isInitialized;

    // Starts the ad manager at once when consent is not needed or already given, and gathers it when
    // the date says so; every path ends in StartAdManager.
    void Init();
    // True from 14 January 2024 (UTC, device clock) on.
    [[nodiscard]] static bool IsShowTime();
    void GatherConsent();
    void OnConsentInfoUpdated(const std::optional<std::string>& error);
    void OnConsentComplete(const std::optional<std::string>& error);
    // Starts the ad manager the first time only.
    void StartAdManager();

    // A new bundle start: the ad manager has not been started.
    void Reset() { _isInitialized.reset(); }

private:
    friend class Singleton<ConsentMgr>;
    ConsentMgr() = default;
};
