// Test fixture of the advert and analytics bundle: a headless engine with only the bundle's root object,
// a throw-away data folder and preferences, a clock that stands still and a scripted advert network.
#pragma once

#include "SDKBundle/AdManager.hpp"
#include "SDKBundle/AdsHandler.hpp"
#include "SDKBundle/Internal/KoSDKBundleBehaviour.hpp"
#include "economy/AnalyticsLines.hpp"
#include "persistence/LocalSave.hpp"
#include "platform/Engine.hpp"
#include "platform/PlatformComponents.hpp"
#include "platform/backend/headless/HeadlessBackend.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/resources/ComponentRegistry.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/storage/Storage.hpp"
#include "platform/ui/UiComponents.hpp"
#include "support/ScriptedAdNetwork.hpp"
#include "support/TestSupport.hpp"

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

class BundleFixture : public ::testing::Test {
protected:
    static constexpr float kFrameSeconds = 0.05f;

    BundleFixture() {
        static bool registered = false;
        if (!registered) {
            registered = true;
            platform::ComponentRegistry& registry = platform::ComponentRegistry::Global();
            platform::RegisterPlatformComponents(registry);
            if (!registry.Contains("Text")) {
                platform::RegisterUiComponents(registry);
            }
        }
        m_oldFolder = platform::Storage::DataFolder();
        platform::Storage::SetDataFolder(dir.Path());
        platform::Resources::SetRoot(testsupport::AssetRoot());
        platform::Time::SetClock(std::make_unique<platform::ManualClock>(kNow));
    }
    ~BundleFixture() override {
        platform::Time::SetClock(nullptr);
        platform::Time::SetTimeScale(1.0f);
        platform::Resources::SetRoot(testsupport::AssetRoot());
        platform::Storage::SetDataFolder(m_oldFolder);
    }

    // Makes the bundle's root object (its creation is the start-up) and runs one frame.
    KoSDKBundleBehaviour& StartBundle() {
        KoSDKBundleBehaviour& bundle = KoSDKBundleBehaviour::CreateBundleObject(scene);
        engine.Frame();
        return bundle;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Frame();
        }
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
        return static_cast<int>(std::count(events.begin(), events.end(), std::string(event)));
    }
    [[nodiscard]] bool HasEvent(std::string_view event) const { return CountEvent(event) > 0; }

    testsupport::TempDir dir;
    platform::ScopedPrefs prefs{dir.Path()};
    platform::LogCapture log;
    testsupport::ScriptedAdNetwork ads;
    platform::HeadlessBackend backend{platform::HeadlessOptions{{540, 960}, kFrameSeconds}};
    platform::Engine engine{backend};
    platform::Scene& scene = engine.GetScene();

private:
    std::filesystem::path m_oldFolder;
};

}  // namespace bundletest
