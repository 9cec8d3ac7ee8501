// The ad manager and its network adapter driven through a scripted network: load failures and the
// back-off, show failures, rewards, the grace period and interval of interstitials, counters and the
// throttled "not loaded" events.
#include "BundleFixture.hpp"

#include "SDKBundle/Internal/KoSDKTime.hpp"
#include "SDKBundle/KoAdMgr.hpp"

using bundletest::BundleFixture;
using platform::AdFormat;

namespace {

// Drives the ad manager and its adapter end to end without a real network or real waiting. A test
// starts the bundle, which asks for one advert of each kind, answers those loads by hand, then
// shows the adverts and finishes or fails them. Limits are probed by running to just before and
// just after them. Results are read from the event lines, the log, the request counts and the
// saved counters. Values that steer start-up, such as the first-open flag, are saved before the
// bundle starts.
class AdvertTest : public BundleFixture {
protected:
    AdManager& Manager() { return AdManager::Instance(); }
    AdsHandler& Handler() { return AdsHandler::Instance(); }

    // Starts the bundle and fills both adverts.
    void StartLoaded() {
        StartBundle();
        interstitial = ads.Answer(AdFormat::Interstitial, true);
        rewarded = ads.Answer(AdFormat::Rewarded, true);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(interstitial && rewarded);
    }
    // Seconds until the request count of that kind passes before; -1 when it does not within maxSeconds.
    float SecondsUntilRequest(AdFormat format, int before, float maxSeconds) {
        float waited = 0.0f;
        // The count is checked before each frame, so a request that is already out gives 0, and
        // one made on the twentieth frame gives about 1.0.
        while (ads.Requests(format) == before) {
            if (waited > maxSeconds) {
                return -1.0f;
            }
            Frames(1);
            waited += kFrameSeconds;
        }
        return waited;
    }
    // Total("x") gives "ad_aa_Total_Event:x"; a test appends an event's value after a further
    // colon, as in ":No fill".
    std::string Total(std::string_view value) { return "ad_aa_Total_Event:" + std::string(value); }

    std::shared_ptr<testsupport::ScriptedAdvert> interstitial;
    std::shared_ptr<testsupport::ScriptedAdvert> rewarded;
};

}  // namespace

TEST_F(AdvertTest, ARunOfLoadFailuresBacksOffZeroOneTwoFourEightSeconds) {
    StartBundle();
    ASSERT_EQ(ads.Pending(AdFormat::Rewarded), 1);
    // The first failure retries at once, the second after 1 s, and from there the wait doubles.
    for (float expected : {0.0f, 1.0f, 2.0f, 4.0f, 8.0f}) {
        SCOPED_TRACE(expected);
        // The request's own second of spacing runs down while it is in flight.
        RunSeconds(1.5f);
        // Read before the answer: if the retry went out inside it, a later reading would already
        // include that request and the wait would run on to the next one.
        const int before = ads.Requests(AdFormat::Rewarded);
        ads.Answer(AdFormat::Rewarded, false, "No fill");
        const float waited = SecondsUntilRequest(AdFormat::Rewarded, before, 20.0f);
        // Two frames, 0.1 s, of slack, because a wait can only end on a frame edge.
        EXPECT_NEAR(waited, expected, 2 * kFrameSeconds);
    }
    EXPECT_EQ(CountEvent(Total("ad_Total_Reward_LoadFailed") + ":No fill"), 5);
    // Despite its name this follows the failures in a row: six requests are out by now, the first
    // one and five retries.
    EXPECT_EQ(Handler().Throttle(RequestType::Reward).RequestCount, 5);
    // A fill clears the back-off.
    ads.Answer(AdFormat::Rewarded, true);
    EXPECT_EQ(Handler().Throttle(RequestType::Reward).RequestCount, 0);
    EXPECT_TRUE(Handler().IsRewardADReady());
    EXPECT_TRUE(HasEvent(Total("ad_Total_Reward_Loaded")));
    EXPECT_EQ(ads.Pending(AdFormat::Interstitial), 1) << "the other kind has its own throttle";
}

TEST_F(AdvertTest, AskingToLoadWhileALoadRunsStartsNothingNew) {
    StartBundle();
    // The three rounds span 1.5 s, more than the one second of spacing, so it must be the running
    // load that holds the count at 1.
    for (int i = 0; i < 3; ++i) {
        Handler().LoadRewardAD();
        Handler().ShowRewardAD();
        Frames(10);
    }
    EXPECT_EQ(ads.Requests(AdFormat::Rewarded), 1);
}

TEST_F(AdvertTest, ARewardIsDeliveredATenthOfASecondAfterTheRewardEvent) {
    StartLoaded();
    int granted = 0;
    KoAdMgr::Instance().ShowRewardAD("GameOverAddTime", [&granted] { ++granted; });
    EXPECT_TRUE(rewarded->shown);
    EXPECT_TRUE(KoAdMgr::Instance().IsPlayingAD());
    EXPECT_TRUE(HasEvent(Total("ad_GameOverAddTime_Reward_BtnClick")));
    EXPECT_TRUE(HasEvent(Total("ad_GameOverAddTime_Reward_Showed")));
    EXPECT_TRUE(HasEvent("ad_aa_Reward_Showed:ad_GameOverAddTime_Reward_Showed"));
    EXPECT_TRUE(HasEvent(Total("minutes_Ad_Reward") + ":0"));
    // The advert leaves the screen at once, but the grant is still owed. One frame later, at 0.05
    // s, it has not come; two frames after that, at 0.15 s, it has.
    rewarded->Finish(true);
    EXPECT_FALSE(KoAdMgr::Instance().IsPlayingAD());
    EXPECT_EQ(granted, 0) << "not before 0.1 s";
    Frames(1);
    EXPECT_EQ(granted, 0);
    RunSeconds(0.1f);
    EXPECT_EQ(granted, 1);
    EXPECT_TRUE(HasEvent(Total("ad_GameOverAddTime_Reward_Done")));
    EXPECT_TRUE(HasEvent(Total("ad_Total_Reward_Done")));
    EXPECT_EQ(LocalSave::GetInt(AdManager::REWARD_AD_COUNT), 1);
    EXPECT_TRUE(HasEvent("ad_Reward_Count_1"));
    EXPECT_EQ(ads.Pending(AdFormat::Rewarded), 1) << "the next one loads after the close";
    // A further second shows that the grant is not repeated.
    RunSeconds(1.0f);
    EXPECT_EQ(granted, 1);
}

TEST_F(AdvertTest, AnAdvertLeftEarlyOrFailingToShowGrantsNothingAndReloads) {
    StartLoaded();
    int granted = 0;
    KoAdMgr::Instance().ShowRewardAD("SeeADdoubleCollect", [&granted] { ++granted; });
    rewarded->Finish(false);
    // Long enough for a 0.1 s delivery to have shown up, and for the reload to be waiting when it
    // is answered below.
    RunSeconds(1.5f);
    EXPECT_EQ(granted, 0);
    EXPECT_FALSE(HasEvent(Total("ad_SeeADdoubleCollect_Reward_Done")));

    rewarded = ads.Answer(AdFormat::Rewarded, true);
    ASSERT_TRUE(rewarded);
    // The advert loads normally and fails only when it is shown, which is a different path from a
    // failed load.
    rewarded->failShow = true;
    const int requests = ads.Requests(AdFormat::Rewarded);
    KoAdMgr::Instance().ShowRewardAD("UnlockPlateLock", [&granted] { ++granted; });
    EXPECT_TRUE(HasEvent(Total("ad_UnlockPlateLock_Reward_FailedShow")));
    EXPECT_TRUE(HasEvent(Total("ad_Total_Reward_FailedShow") + ":scripted show failure"));
    EXPECT_FALSE(KoAdMgr::Instance().IsPlayingAD()) << "nothing is on screen";
    RunSeconds(1.5f);
    // Exactly one more: the failed show leads to one reload, not to a series.
    EXPECT_EQ(ads.Requests(AdFormat::Rewarded), requests + 1);
    EXPECT_EQ(granted, 0);
}

TEST_F(AdvertTest, AnInterstitialThatFailsToShowReloadsAndLeavesNothingOnScreen) {
    StartLoaded();
    // No first-open flag is saved, so the 180 s grace of a first launch applies. Any earlier, the
    // call would be skipped and never reach the failing show.
    RunSeconds(181.0f);
    interstitial->failShow = true;
    KoAdMgr::Instance().ShowInterstitialAD();
    EXPECT_TRUE(HasEvent(Total("ad_Total_Interstitial_FailedShow") + ":scripted show failure"));
    EXPECT_FALSE(KoAdMgr::Instance().IsPlayingAD());
    RunSeconds(1.5f);
    EXPECT_EQ(ads.Pending(AdFormat::Interstitial), 1);
}

// One kind of launch: the flag found at start-up and the seconds before an interstitial may show.
struct GraceCase {
    const char* name;
    int firstOpenFlag;  // the stored "AD_IS_FIRST_OPEN"; 0 for none stored
    float grace;
};

class GraceTest : public AdvertTest, public ::testing::WithParamInterface<GraceCase> {};

TEST_P(GraceTest, NoInterstitialInTheGracePeriodAndTheFirstOneRightAfter) {
    if (GetParam().firstOpenFlag != 0) {
        LocalSave::SetInt(AdManager::AD_IS_FIRST_OPEN, GetParam().firstOpenFlag);
    }
    StartLoaded();
    EXPECT_EQ(LocalSave::GetInt(AdManager::AD_IS_FIRST_OPEN), -1) << "the next start is not the first";
    // Stops a second short of the limit, at 179 s or 59 s; the 1.2 s further down carry it to
    // 180.2 s or 60.2 s.
    RunSeconds(GetParam().grace - 1.0f);
    EXPECT_FALSE(KoAdMgr::Instance().IsInterstitialADReady());
    // Showing has to refuse by itself, not just report "not ready"; the log line proves that the
    // grace period was the cause.
    KoAdMgr::Instance().ShowInterstitialAD();
    EXPECT_FALSE(interstitial->shown);
    EXPECT_TRUE(log.Contains("【Skip Inter! CutDown Open Time"));
    RunSeconds(1.2f);
    EXPECT_TRUE(KoAdMgr::Instance().IsInterstitialADReady());
    KoAdMgr::Instance().ShowInterstitialAD();
    EXPECT_TRUE(interstitial->shown);
    EXPECT_TRUE(HasEvent(Total("ad_Total_Interstitial_Showed")));
    EXPECT_EQ(LocalSave::GetInt(AdManager::INTERSTITIAL_AD_COUNT), 1);
    EXPECT_TRUE(HasEvent("ad_Interstitial_Count_1"));
}

// These match the settings' default waits of 180 s and 60 s, so the cases have to follow if the
// resource used here changes them.
INSTANTIATE_TEST_SUITE_P(Launches, GraceTest,
                         ::testing::Values(GraceCase{"FirstLaunch", 0, 180.0f},
                                           GraceCase{"LaterLaunch", -1, 60.0f}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(AdvertTest, AfterAnInterstitialOrARewardTheNextWaitsAFullInterval) {
    // Marks a later launch, so the grace is 60 s and the 61 s below are enough.
    LocalSave::SetInt(AdManager::AD_IS_FIRST_OPEN, -1);
    StartLoaded();
    RunSeconds(61.0f);
    KoAdMgr::Instance().ShowInterstitialAD();
    ASSERT_TRUE(interstitial->shown);
    interstitial->Finish(false);
    interstitial = ads.Answer(AdFormat::Interstitial, true);
    ASSERT_TRUE(interstitial);
    // One second short of the 15 s interval; the 1.2 s after the refusal bring it to 15.2 s.
    RunSeconds(14.0f);
    KoAdMgr::Instance().ShowInterstitialAD();
    EXPECT_FALSE(interstitial->shown);
    // The log names the interval as the cause; the grace period is long over.
    EXPECT_TRUE(log.Contains("【Skip Inter! IsRemoveAD_False:InterTime_False"));
    RunSeconds(1.2f);
    EXPECT_TRUE(KoAdMgr::Instance().IsInterstitialADReady());

    // A completed reward puts the clock back to the start of an interval.
    KoAdMgr::Instance().ShowRewardAD("BuyProp_Freeze", [] {});
    rewarded->Finish(true);
    // Covers the 0.1 s delivery of the reward, which is what restarts the interval. After 14 s
    // more it is still closed, and another 1.2 s open it.
    RunSeconds(0.2f);
    EXPECT_FALSE(KoAdMgr::Instance().IsInterstitialADReady());
    RunSeconds(14.0f);
    EXPECT_FALSE(KoAdMgr::Instance().IsInterstitialADReady());
    RunSeconds(1.2f);
    EXPECT_TRUE(KoAdMgr::Instance().IsInterstitialADReady());
}

// The test adds one reward to the stored count, so a case with 4 before is about the report for 5.
struct CountCase {
    int before;
    const char* reported;  // nullptr: nothing
};

class RewardCountTest : public AdvertTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(RewardCountTest, OnlyTheListedCountsAreReported) {
    LocalSave::SetInt(AdManager::REWARD_AD_COUNT, GetParam().before);
    StartLoaded();
    KoAdMgr::Instance().ShowRewardAD("BuyProp_Prompt", [] {});
    rewarded->Finish(true);
    RunSeconds(0.2f);
    EXPECT_EQ(LocalSave::GetInt(AdManager::REWARD_AD_COUNT), GetParam().before + 1);
    int counts = 0;
    for (const std::string& event : Events()) {
        // rfind from position 0 is a prefix test, so a report of any number counts, including one
        // that the case does not expect.
        counts += event.rfind("ad_Reward_Count_", 0) == 0 ? 1 : 0;
    }
    if (GetParam().reported != nullptr) {
        EXPECT_TRUE(HasEvent(GetParam().reported));
        EXPECT_EQ(counts, 1);
    } else {
        EXPECT_EQ(counts, 0);
    }
}

// 5, 10 and 20 are reported but 6 and 21 are not: a count has to equal a listed number, not merely
// reach it.
INSTANTIATE_TEST_SUITE_P(Counts, RewardCountTest,
                         ::testing::Values(CountCase{4, "ad_Reward_Count_5"}, CountCase{5, nullptr},
                                           CountCase{9, "ad_Reward_Count_10"},
                                           CountCase{19, "ad_Reward_Count_20"}, CountCase{20, nullptr}));

TEST_F(AdvertTest, NotLoadedEventsGoOutAtMostOncePerFiveSeconds) {
    LocalSave::SetInt(AdManager::AD_IS_FIRST_OPEN, -1);
    StartBundle();
    RunSeconds(61.0f);  // allowed, but nothing was ever loaded
    KoAdMgr::Instance().ShowInterstitialAD();
    RunSeconds(2.0f);
    // 2 s after the first event this call stays silent; the next comes 5.5 s after it, past the
    // five seconds, and sends again.
    KoAdMgr::Instance().ShowInterstitialAD();
    EXPECT_EQ(CountEvent(Total("ad_Total_Interstitial_Not_Load")), 1);
    RunSeconds(3.5f);
    KoAdMgr::Instance().ShowInterstitialAD();
    EXPECT_EQ(CountEvent(Total("ad_Total_Interstitial_Not_Load")), 2);

    // Rewarded: the game's door shows the tip and calls nothing; the manager itself throttles its events.
    int tips = 0;
    // ShowTip is static and this lambda refers to a local, so it is cleared before the test ends.
    KoAdMgr::ShowTip = [&tips](std::string_view) { ++tips; };
    KoAdMgr::Instance().ShowRewardAD("GameOverAddTime", [] {});
    KoAdMgr::ShowTip = nullptr;
    EXPECT_EQ(tips, 1);
    EXPECT_FALSE(HasEvent(Total("ad_GameOverAddTime_Reward_BtnClick")));
    // Two calls in the same frame: the total event and the event of the named place are each sent
    // once.
    Manager().ShowRewardAD("GameOverAddTime", nullptr, nullptr);
    Manager().ShowRewardAD("GameOverAddTime", nullptr, nullptr);
    EXPECT_EQ(CountEvent(Total("ad_Total_Reward_Not_Load")), 1);
    EXPECT_EQ(CountEvent(Total("ad_GameOverAddTime_Reward_Not_Load")), 1);
}

TEST_F(AdvertTest, OpeningsPastFiftyMinutesSendNoMinutesEvent) {
    // One past the limit of fifty, saved before start-up so that the bundle begins with it.
    LocalSave::SetInt(KoSDKTime::COUNT_MINUTE_KEY, 51);
    LocalSave::SetString(KoSDKTime::FIRST_KOSDK_TIME_KEY, "1/14/2024 12:00:00 AM");
    StartLoaded();
    KoAdMgr::Instance().ShowRewardAD("BuyProp_Reorder", [] {});
    EXPECT_TRUE(HasEvent(Total("ad_Total_Reward_Showed")));
    // Looks through the whole event list, so a minutes event for either advert kind would fail the
    // test.
    for (const std::string& event : Events()) {
        EXPECT_EQ(event.find("minutes_Ad"), std::string::npos) << event;
    }
}
