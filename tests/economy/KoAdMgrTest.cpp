// The advert door before the bundle started its ad manager: a rewarded request only shows the "not
// ready" tip and never grants its reward; an interstitial request shows nothing.
#include "AnalyticsLines.hpp"
#include "SDKBundle/KoAdMgr.hpp"
#include "platform/ui/Text.hpp"
#include "ui/KoMsgTipWindow.hpp"
#include "ui/WindowFixture.hpp"

namespace {

// The window fixture's own data folder takes the analytics lines.
class KoAdMgrTest : public windowtest::WindowFixture {};

}  // namespace

TEST_F(KoAdMgrTest, ARewardedAdvertShowsTheTipAndGrantsNothing) {
    KoAdMgr& ads = KoAdMgr::Instance();
    EXPECT_FALSE(ads.IsRewardADReady());
    EXPECT_FALSE(ads.IsInterstitialADReady());
    int granted = 0;
    for (const char* name : {"GameOverAddTime", "SeeADdoubleCollect", "BuyProp_Prompt", "BuyProp_Freeze",
                             "BuyProp_Reorder", "UnlockPlateLock"}) {
        SCOPED_TRACE(name);
        ads.ShowRewardAD(name, [&granted] { ++granted; });
        KoMsgTipWindow* tip = KoMsgTipWindow::Instance();
        ASSERT_NE(tip, nullptr);
        EXPECT_TRUE(tip->hasOpen);
        ASSERT_NE(tip->txtTitle, nullptr);
        EXPECT_EQ(tip->txtTitle->GetText(), "Please wait, AD not ready");
        Frames(150);  // long enough for any reward delay and for the tip to close again
        EXPECT_FALSE(tip->hasOpen);
    }
    EXPECT_EQ(granted, 0);
    EXPECT_TRUE(analyticstest::Events(dir.Path()).empty()) << "a tap with nothing loaded sends no event";
}

TEST_F(KoAdMgrTest, AnInterstitialShowsNothingAndTheGameGoesOn) {
    KoAdMgr::Instance().ShowInterstitialAD();
    Frames(2);
    KoMsgTipWindow* tip = KoMsgTipWindow::Instance();
    EXPECT_TRUE(tip == nullptr || !tip->hasOpen) << "no tip for a skipped interstitial";
    EXPECT_TRUE(analyticstest::Events(dir.Path()).empty());
}
