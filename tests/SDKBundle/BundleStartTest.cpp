// The bundle's start-up: its order, the settings resource and its faults, one bundle per process, the
// levelled log, the social network's kept events and the frame-rate label.
#include "BundleFixture.hpp"

#include "SDKBundle/Internal/KoLog.hpp"
#include "SDKBundle/Internal/SocialMgr.hpp"
#include "SDKBundle/KoAdMgr.hpp"
#include "SDKBundle/SDKBundle.hpp"
#include "SDKBundle/SDKBundleSettings.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/services/SocialNetwork.hpp"
#include "platform/ui/Text.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>

using bundletest::BundleFixture;
using platform::LogLevel;

namespace {
// Counts how often it is formatted; shows as "#".
struct Formatted {
    // A pointer, because the formatter receives the value as const yet has to count.
    int* count;
};
}  // namespace

template <>
struct fmt::formatter<Formatted> : fmt::formatter<std::string_view> {
    template <typename Context>
    auto format(const Formatted& value, Context& context) const {
        // Counting here shows whether a logger put its line together at all, even when nothing was
        // written.
        ++*value.count;
        return fmt::formatter<std::string_view>::format("#", context);
    }
};

namespace {

// The lines of the start-up in the order they are logged.
std::vector<std::string> StartLines(const platform::LogCapture& log) {
    std::vector<std::string> lines;
    for (const platform::LogEntry& entry : log.Entries()) {
        // A prefix test; the prefix is then cut off, so " SDKBundle/KoSDKBundle: Initializing Ads"
        // becomes "Initializing Ads" and lines under other tags are left out.
        if (entry.text.rfind(" SDKBundle/KoSDKBundle: ", 0) == 0) {
            lines.push_back(entry.text.substr(std::string(" SDKBundle/KoSDKBundle: ").size()));
        }
    }
    return lines;
}

}  // namespace

TEST_F(BundleFixture, StartsAnalyticsThenConsentWhichStartsTheAdsOnce) {
    StartBundle();
    // Comparing the whole list also catches a step that is missing or runs twice. The ads come
    // straight after the consent step, ahead of local analytics and the social network.
    EXPECT_EQ(StartLines(log),
              (std::vector<std::string>{"Initializing Analytics", "Initializing AnalyticsManager",
                                        "Initializing GDPR", "Initializing Ads",
                                        "Initializing LocalAnalytics", "Initializing social network"}));
    EXPECT_TRUE(AdManager::IsStarted());
    EXPECT_EQ(ads.initCalls, 1);
    EXPECT_TRUE(AdsHandler::Instance().isInitSuccess);
    // The two loads went out for the placements of the settings.
    ASSERT_EQ(ads.loads.size(), 2u);
    EXPECT_EQ(ads.loads[0].placement, "house-interstitial");
    EXPECT_EQ(ads.loads[1].placement, "house-rewarded");
    EXPECT_TRUE(HasEvent("ad_aa_Total_Event:ad_Total_Interstitial_Request"));
    EXPECT_TRUE(HasEvent("ad_aa_Total_Event:ad_Total_Reward_Request"));
}

TEST_F(BundleFixture, ASecondBundleObjectRemovesItselfAndTheFirstKeepsRunning) {
    KoSDKBundleBehaviour& first = StartBundle();
    KoSDKBundleBehaviour::CreateBundleObject(scene);
    // Leaves the second object time to start and remove itself before the checks.
    Frames(2);
    EXPECT_EQ(KoSDKBundleBehaviour::Instance(), &first);
    // One log line and one network initialisation show that the second object gave up before it
    // reached the ads.
    EXPECT_EQ(log.Count("Initializing Ads"), 1u);
    EXPECT_EQ(ads.initCalls, 1);
}

TEST_F(BundleFixture, ABundleObjectBelowAnotherObjectStartsNothing) {
    platform::GameObject& parent = scene.CreateObject("Parent");
    platform::GameObject& child = scene.CreateObject("KoSDKBundle", &parent.transform());
    // Put together by hand, since the test needs a bundle object that is not at the root.
    child.AddComponent<KoSDKBundleBehaviour>();
    Frames(2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "has to be at the root level"));
    EXPECT_EQ(KoSDKBundleBehaviour::Instance(), nullptr);
    EXPECT_FALSE(AdManager::IsStarted());
}

// Settings that cannot be had: the Part's error, no bundle, and the game's advert door answers "not ready".
struct BrokenSettings {
    const char* name;
    const char* text;  // nullptr: no file at all
};

class BrokenSettingsTest : public BundleFixture, public ::testing::WithParamInterface<BrokenSettings> {};

TEST_P(BrokenSettingsTest, LogsTheErrorAndTheGameRunsWithoutAdverts) {
    testsupport::TempDir assets;
    // For "Missing" the folder stays empty, so there is no file to find.
    if (GetParam().text != nullptr) {
        std::filesystem::create_directories(assets.Path() / "SDKBundle");
        std::ofstream(assets.Path() / "SDKBundle" / "Settings.json") << GetParam().text;
    }
    // Replaces the fixture's root before the bundle starts and looks for its settings; the
    // fixture's destructor puts the usual root back.
    platform::Resources::SetRoot(assets.Path());
    StartBundle();
    Frames(20);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, " SDKBundle/KoSDKBundle: Can't find KoSDKBundle Settings file."));
    EXPECT_EQ(KoSDKBundleBehaviour::Instance(), nullptr);
    EXPECT_FALSE(AdManager::IsStarted());
    EXPECT_TRUE(ads.loads.empty());
    int granted = 0;
    std::string tip;
    KoAdMgr::ShowTip = [&tip](std::string_view text) { tip = text; };
    KoAdMgr::Instance().ShowRewardAD("GameOverAddTime", [&granted] { ++granted; });
    // There is no tip to check here: the call just has to return although no ad manager was
    // started.
    KoAdMgr::Instance().ShowInterstitialAD();
    KoAdMgr::ShowTip = nullptr;
    EXPECT_EQ(tip, "Please wait, AD not ready");
    EXPECT_EQ(granted, 0);
    SDKBundle::ReloadSettings();
}

// Four different faults with one outcome: no file, text that does not parse, valid JSON that is
// not an object, and an object with a string where a number belongs.
INSTANTIATE_TEST_SUITE_P(
    Settings, BrokenSettingsTest,
    ::testing::Values(BrokenSettings{"Missing", nullptr}, BrokenSettings{"NotJson", "{ not json"},
                      BrokenSettings{"NotAnObject", "[1, 2]"},
                      BrokenSettings{"WrongType", R"({"interstitialIntervalTime": "soon"})"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(SDKBundleSettingsTest, TheShippedResourceNamesEveryFieldAndAnEmptyObjectGivesTheDefaults) {
    const std::optional<std::string> text = [] {
        std::ifstream in(testsupport::AssetRoot() / "SDKBundle" / "Settings.json");
        return std::optional<std::string>(std::string(std::istreambuf_iterator<char>(in), {}));
    }();
    // If the file cannot be opened the text is empty, and parsing that throws, so the test fails
    // here.
    const nlohmann::json json = nlohmann::json::parse(*text);
    for (const char* field : {"enableFPS",
                              "enableOpenIntervalTime",
                              "firstOpenInterstitialIntervalTime",
                              "OpenInterstitialIntervalTime",
                              "interstitialIntervalTime",
                              "androidRewardAdUnitID",
                              "androidInterstitialAdUnitID",
                              "androidBannerAdUnitID",
                              "iOSRewardAdUnitID",
                              "iOSInterstitialAdUnitID",
                              "iOSBannerAdUnitID",
                              "ratingPageUrl",
                              "androidGameKey",
                              "androidSecretKey",
                              "iOSGameKey",
                              "iOSSecretKey",
                              "socialAppId",
                              "socialClientToken",
                              "androidAdAppId",
                              "iOSAdAppId",
                              "disableVideo",
                              "EditorIdfa"}) {
        // Tests only that the name is there, so a field left out of the resource is noticed even
        // though parsing would fill in its default.
        EXPECT_TRUE(json.contains(field)) << field;
    }
    for (const char* credential : {"androidGameKey", "androidSecretKey", "iOSGameKey", "iOSSecretKey",
                                   "socialAppId", "socialClientToken", "androidAdAppId", "iOSAdAppId"}) {
        EXPECT_EQ(json.at(credential), "") << credential << " stays empty";
    }
    // An empty object is valid input, unlike the array of the "NotAnObject" case, and leaves the
    // fields at their defaults.
    const std::optional<SDKBundleSettings> defaults = SDKBundleSettings::Parse("{}");
    ASSERT_TRUE(defaults);
    EXPECT_FALSE(defaults->enableFPS);
    EXPECT_TRUE(defaults->enableOpenIntervalTime);
    EXPECT_EQ(defaults->firstOpenInterstitialIntervalTime, 180.0f);
    EXPECT_EQ(defaults->OpenInterstitialIntervalTime, 60.0f);
    EXPECT_EQ(defaults->interstitialIntervalTime, 15.0f);
    EXPECT_EQ(defaults->androidRewardAdUnitID, "");
}

// What one level lets through. Errors need no flag, because they pass at each of the three levels.
struct LogLevelCase {
    KoLogLevel level;
    bool info;
    bool warning;
};

class KoLogTest : public ::testing::TestWithParam<LogLevelCase> {
protected:
    // The level belongs to the process and the tests leave it changed or the log disabled. Later
    // tests read the bundle's info lines, so it goes back to DEBUG.
    ~KoLogTest() override { KoLog::Initialize(KoLogLevel::DEBUG); }
};

TEST_P(KoLogTest, EachLevelLetsThroughItsOwnAndTheMoreSeriousLines) {
    platform::LogCapture capture;
    KoLog::Initialize(GetParam().level);
    KoLog::Log("Tag", "info line");
    KoLog::LogW("Tag", "warning line");
    KoLog::LogE("Tag", "error line");
    // Compared with the flag rather than just expected, so at a stricter level the line has to be
    // absent.
    EXPECT_EQ(capture.Contains(LogLevel::Info, " SDKBundle/Tag: info line"), GetParam().info);
    EXPECT_EQ(capture.Contains(LogLevel::Warning, " SDKBundle/Tag: warning line"), GetParam().warning);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, " SDKBundle/Tag: error line"));
    // Goes further than the strictest level, which still lets errors through.
    KoLog::DisableLogs();
    EXPECT_FALSE(KoLog::IsLogsEnabled());
    KoLog::LogE("Tag", "silenced");
    EXPECT_FALSE(capture.Contains("silenced"));
}

TEST_P(KoLogTest, FormattedLinesAreFormattedOnlyWhenWritten) {
    KoLog::Initialize(GetParam().level);
    int formatted = 0;
    {
        platform::LogCapture capture;
        // At DEBUG the counter must reach exactly 1, so the line is not formatted once to test and
        // again to write. At the other two levels it must stay 0.
        KoLog::Log("Tag", "info {0} {1}", 7, Formatted{&formatted});
        KoLog::LogE("Tag", "error {0}", "x");
        EXPECT_EQ(capture.Contains(LogLevel::Info, " SDKBundle/Tag: info 7 #"), GetParam().info);
        EXPECT_TRUE(capture.Contains(LogLevel::Error, " SDKBundle/Tag: error x"));
        EXPECT_EQ(formatted, GetParam().info ? 1 : 0);
    }
    // Nothing listens below warnings: an info line is not put together at any bundle level.
    const bool wasInfo = platform::Log::Enabled(LogLevel::Info);
    // From here the platform's log is the one that refuses. At DEBUG the bundle's own level would
    // let the line through, so a check of that level alone would still format it.
    platform::Log::SetLevel("warning");
    formatted = 0;
    KoLog::Log("Tag", "info {0}", Formatted{&formatted});
    EXPECT_EQ(formatted, 0);
    platform::Log::SetLevel(wasInfo ? "info" : "warning");
}

INSTANTIATE_TEST_SUITE_P(Levels, KoLogTest,
                         ::testing::Values(LogLevelCase{KoLogLevel::ERROR, false, false},
                                           LogLevelCase{KoLogLevel::WARNING, false, true},
                                           LogLevelCase{KoLogLevel::DEBUG, true, true}));

TEST_F(BundleFixture, SocialEventsRaisedBeforeTheNetworkAnswersAreSentAfterItPlainOnesFirst) {
    // Not StartBundle, whose frame would let the network answer before the events are raised.
    KoSDKBundleBehaviour::CreateBundleObject(scene);
    // Still in the start-up frame: the local network answers its initialisation on the next frame.
    SDKBundle::TrackSocialCustomEvent("with_params", SDKBundle::SocialParameters{{"level", "3"}});
    SDKBundle::TrackSocialCustomEvent("ad_Reward_Count_1");
    // Plain events and events with parameters wait in separate lists, which is why the order of
    // raising is lost between the two kinds.
    EXPECT_EQ(SocialMgr::Instance().storedEvent.size(), 1u);
    EXPECT_EQ(SocialMgr::Instance().storedComplexEvent.size(), 1u);
    Frames(2);
    std::vector<std::string> social;
    for (const analyticstest::Line& line : analyticstest::ReadLines(dir.Path())) {
        // The folder also holds the lines of other analytics services.
        if (line.service == "social") {
            EXPECT_EQ(line.kind, "app");
            social.push_back(line.event);
        }
    }
    // "with_params" was raised first but comes last: activation, then the plain list, then the one
    // with parameters, written as name?key=value.
    EXPECT_EQ(social, (std::vector<std::string>{"activate_app", "ad_Reward_Count_1", "with_params?level=3"}));
    EXPECT_TRUE(SocialMgr::Instance().storedEvent.empty());
    SDKBundle::TrackSocialCustomEvent("later");
    EXPECT_EQ(Events().back(), "later") << "once the network is ready events go out at once";
}

TEST_F(BundleFixture, ASocialNetworkThatFailsKeepsTheEventsUntilAResumeSucceeds) {
    auto* network = dynamic_cast<platform::LocalSocialNetwork*>(platform::SocialNetwork::Current());
    ASSERT_NE(network, nullptr);
    // Set before start-up, so that the very first initialisation fails.
    network->failInit = true;
    StartBundle();
    Frames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed to Initialize the social network SDK"));
    // True even though the initialisation failed, so it does not mean that events can be sent: the
    // one raised next is still held back.
    EXPECT_TRUE(SocialMgr::Instance().isInit);
    SDKBundle::TrackSocialCustomEvent("kept");
    EXPECT_FALSE(HasEvent("kept"));
    network->failInit = false;
    // Losing and regaining the focus, with a frame between them, makes the resume that tries the
    // initialisation again, now with the failure switched off.
    backend.RaiseFocus(false);
    Frames(1);
    backend.RaiseFocus(true);
    // The local network answers a frame after it is asked, so one frame would not be enough to see
    // the kept event.
    Frames(2);
    EXPECT_TRUE(HasEvent("activate_app"));
    EXPECT_TRUE(HasEvent("kept"));
}

TEST_F(BundleFixture, TheFrameRateLabelShowsWhenAskedFor) {
    SDKBundle::ForceFpsLabel(true);
    KoSDKBundleBehaviour& bundle = StartBundle();
    // The flag outlives the test, so it is cleared as soon as start-up has read it; otherwise the
    // next test would get a label too.
    SDKBundle::ForceFpsLabel(false);
    ASSERT_NE(bundle.FpsLabel(), nullptr);
    RunSeconds(1.2f);
    // Frames of 0.05 s give 1 / 0.05 = 20 a second.
    EXPECT_EQ(bundle.FpsLabel()->GetText(), "FPS: 20");
}

TEST_F(BundleFixture, WithoutTheSettingOrTheFlagThereIsNoLabel) {
    // The fixture uses the shipped settings, so this also fails if enableFPS is switched on there.
    EXPECT_EQ(StartBundle().FpsLabel(), nullptr);
}
