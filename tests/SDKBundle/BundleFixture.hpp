// Test fixture of the advert and analytics bundle: the game's headless base (HeadlessGame: a throw-away
// data folder and preferences) with only the bundle's root object, a clock that stands still and a
// scripted advert network.
#pragma once

#include "SDKBundle/AdManager.hpp"
#include "SDKBundle/AdsHandler.hpp"
#include "SDKBundle/Internal/KoSDKBundleBehaviour.hpp"
#include "economy/AnalyticsLines.hpp"
#include "persistence/LocalSave.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/resources/Resources.hpp"
#include "support/HeadlessGame.hpp"
#include "support/ScriptedAdNetwork.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace bundletest {

using namespace std::chrono;

// 14 January 2024, 12:34:56 UTC: the first day the consent form may be shown.
inline const system_clock::time_point kNow = sys_days{2024y / January / 14} + 12h + 34min + 56s;

class BundleFixture : public testsupport::HeadlessGame {
protected:
    static constexpr float kFrameSeconds = 0.05f;

    BundleFixture() : HeadlessGame(kFrameSeconds) {
        platform::Time::SetClock(std::make_unique<platform::ManualClock>(kNow));
    }
    ~BundleFixture() override { platform::Time::SetClock(nullptr); }

    // Makes the bundle's root object (its creation is the start-up) and runs one frame.
    KoSDKBundleBehaviour& StartBundle() {
        KoSDKBundleBehaviour& bundle = KoSDKBundleBehaviour::CreateBundleObject(scene);
        engine.Frame();
        return bundle;
    }
    void RunSeconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / kFrameSeconds))); }
    // Runs until the condition holds; false after maxSeconds.
    template <typename Condition>
    bool RunUntil(Condition condition, float maxSeconds) {
        for (int i = 0; i < static_cast<int>(maxSeconds / kFrameSeconds); ++i) {
            if (condition()) {
                return true;
            }
            engine.Frame();
        }
        return condition();
    }

    [[nodiscard]] std::vector<std::string> Events() const { return analyticstest::Events(dir.Path()); }
    [[nodiscard]] int CountEvent(std::string_view event) const {
        const std::vector<std::string> events = Events();
        // Matches the whole text: an event sent with a value is not found under its bare name.
        return static_cast<int>(std::count(events.begin(), events.end(), std::string(event)));
    }
    [[nodiscard]] bool HasEvent(std::string_view event) const { return CountEvent(event) > 0; }

    testsupport::ScriptedAdNetwork ads;
};

}  // namespace bundletest
