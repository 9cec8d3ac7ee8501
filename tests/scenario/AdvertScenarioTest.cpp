// Adverts and consent in the whole game, through the pointer: each rewarded use pays only when watched
// to the end, an early close pays nothing, interstitials wait for the grace period, the level clock stands
// still under an advert, consent is asked on the first start only, and play time is reported each minute.
#include "scenario/GameDriver.hpp"

#include "SDKBundle/AdManager.hpp"
#include "SDKBundle/KoAdMgr.hpp"
#include "autoplay/ScreenLocator.hpp"
#include "economy/AnalyticsLines.hpp"
#include "economy/CurrencyMgr.hpp"
#include "persistence/LocalSave.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/services/ConsentService.hpp"
#include "puzzle/Chessboard.hpp"
#include "puzzle/GameDataMgr.hpp"
#include "puzzle/GameMgr.hpp"
#include "puzzle/PropNum.hpp"
#include "puzzle/TimeCTR.hpp"
#include "scene/ChessboardView.hpp"
#include "scene/PlateView.hpp"
#include "scene/SceneMgr.hpp"
#include "ui/AdvertWindow.hpp"
#include "ui/WindowMgr.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>

namespace {

using Fruits = std::array<int, 4>;
// -1 marks a slot without a fruit.
constexpr Fruits kEmpty = {-1, -1, -1, -1};

// Plays whole scenarios by tapping and dragging in a running game, then reads the result from the
// model, the wallet, the save and the analytics lines. Launch comes first, then StartLevel, which
// the level helpers need. WinLevel or LoseLevel opens the window with the advert button, and
// WatchAdvert closes the advert that follows. The helpers assert inside themselves, and a fatal
// assertion there ends only the helper, not the test that called it.
class AdvertScenario : public ::testing::Test {
protected:
    // The options are taken by value, so a test can launch twice from the same ones without the
    // hooks piling up.
    void Launch(GameDriver::Options options = {}) {
        // Kept aside before the hook is replaced. The test's own hook runs after the two saves
        // below, so it can overwrite them.
        auto before = options.beforeStart;
        options.beforeStart = [before] {
            LocalSave::SetInt("HasGuide", 1);
            LocalSave::SetInt(GameDataMgr::CUR_LEVEL, 2);
            if (before) {
                before();
            }
        };
        game = std::make_unique<GameDriver>(options);
    }
    void StartLevel() {
        ASSERT_TRUE(game->StartLevel());
        ASSERT_TRUE(game->RunUntilTruckIdle());
    }
    // Empties the board with one drag and waits for the victory window.
    void WinLevel() {
        // The 5 dragged from plate 1 fills the last slot of plate 0. Four of a kind leave as a
        // box, and nothing else is on the board, so the level is won.
        game->ArrangeBoard({{5, 5, 5, -1}, {5, -1, -1, -1}, kEmpty, kEmpty}, {}, {});
        ASSERT_TRUE(game->Drag(1, 0, 0, 3));
        ASSERT_TRUE(game->RunUntilState(GameState::GameVictory, 5.0f));
        // Tests read the wallet right after this, so a coin still on its way would spoil their
        // starting value.
        game->RunSeconds(2.0f);  // the box's own coin has landed
    }
    void LoseLevel() {
        // Restarts the clock at two seconds instead of playing the level out; the state wait
        // allows four, since the clock moves only on second marks.
        game->Game().timeCTR->StartTimeCount(2);
        ASSERT_TRUE(game->RunUntilState(GameState::GameOver, 4.0f));
    }
    // The callers use the result without a null check, so the advert has to be up first.
    [[nodiscard]] AdvertWindow* Advert() const {
        return static_cast<AdvertWindow*>(WindowMgr::Instance().FindWindow(AdvertWindow::WindowName));
    }
    [[nodiscard]] bool AdvertUp() const { return autoplay::WindowOpen(AdvertWindow::WindowName); }
    // The advert that just opened, closed through its button: after its countdown, or a second in.
    void WatchAdvert(bool toTheEnd) {
        ASSERT_TRUE(game->RunUntil([this] { return AdvertUp(); }, 1.0f)) << "no advert opened";
        if (toTheEnd) {
            ASSERT_TRUE(game->RunUntil([this] { return Advert()->CountdownEnded(); }, 6.0f));
        } else {
            // One second is less than the countdown, so this close counts as an early one.
            game->RunSeconds(1.0f);
        }
        ASSERT_TRUE(game->Tap(AdvertWindow::WindowName, "Root/btnClose"));
        game->RunSeconds(0.5f);  // the reward follows the close by a tenth of a second
        EXPECT_FALSE(AdvertUp());
    }
    [[nodiscard]] bool HasEvent(std::string_view event) const {
        // Compares whole event strings, so minutes:1 is not found in minutes:10.
        const std::vector<std::string> events = analyticstest::Events(game->DataDir());
        return std::find(events.begin(), events.end(), std::string(event)) != events.end();
    }
    // Taps the lock badge's advert button of a plate (a world-space button on the board).
    void TapLockAdvert(int plate) {
        platform::GameObject* badge = SceneMgr::Instance().chessboardView->plateViews[plate]->LockObj();
        ASSERT_NE(badge, nullptr);
        platform::Transform* button = badge->transform().Find("btnAD");
        ASSERT_NE(button, nullptr);
        // The badge sits in the world and not in a UI window, so its position goes through the
        // main camera to get the screen point TapAt needs.
        const glm::vec3 at = platform::Camera::Main()->WorldToScreenPoint(button->Position());
        game->TapAt({at.x, at.y});
    }

    // Held by pointer so that a test can end one run of the game and launch another.
    std::unique_ptr<GameDriver> game;
};

TEST_F(AdvertScenario, ADefeatRevivedByAnAdvertGainsSixtySeconds) {
    Launch();
    StartLevel();
    LoseLevel();
    ASSERT_TRUE(game->Tap("FailWindow", "imgBG/btnAD"));
    WatchAdvert(true);
    ASSERT_TRUE(game->RunUntilState(GameState::Battle, 1.0f));
    // The clock stood at zero and gets 60 seconds; one second mark may already have passed by the
    // time Battle is seen.
    EXPECT_GE(game->Game().timeCTR->Timer(), 59);
    EXPECT_TRUE(HasEvent("ad_aa_Total_Event:ad_GameOverAddTime_Reward_Done"));
    EXPECT_EQ(LocalSave::GetInt(AdManager::REWARD_AD_COUNT), 1);
}

TEST_F(AdvertScenario, AnAdvertClosedEarlyPaysNothing) {
    Launch();
    StartLevel();
    LoseLevel();
    ASSERT_TRUE(game->Tap("FailWindow", "imgBG/btnAD"));
    WatchAdvert(false);
    // Longer than the delay between close and reward, so a reward paid by mistake would have shown
    // by now.
    game->RunSeconds(1.0f);
    EXPECT_EQ(game->State(), GameState::GameOver);
    EXPECT_EQ(game->Game().timeCTR->Timer(), 0);
    EXPECT_FALSE(HasEvent("ad_aa_Total_Event:ad_GameOverAddTime_Reward_Done"));
    EXPECT_TRUE(autoplay::WindowOpen("FailWindow")) << "the player can still try again or give up";
}

TEST_F(AdvertScenario, TheDoubleCollectPaysTwice) {
    Launch();
    StartLevel();
    WinLevel();
    // Read after WinLevel, so the box's own coin is already in this amount.
    const double before = CurrencyMgr::Instance().Gold();
    ASSERT_TRUE(game->Tap("VictoryWindow", "imgBG/btnADCollect"));
    WatchAdvert(true);
    ASSERT_TRUE(game->RunUntilState(GameState::Main, 1.0f));
    game->RunSeconds(3.0f);
    // Six icons of 100 / 3 coins each: twice the single collect.
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), before + 2 * 99.0);
}

TEST_F(AdvertScenario, APropBoughtByAnAdvertArrivesAndTheClockStandsStillMeanwhile) {
    Launch();
    StartLevel();
    TimeCTR& clock = *game->Game().timeCTR;
    // With none in stock, tapping the prop opens the window that offers it.
    ASSERT_EQ(GameDataMgr::Instance().propCtr->Get(PropType::Freeze).PropHasNum(), 0);
    ASSERT_TRUE(game->Tap("MainWindow", "Root/MainBottom/Freeze"));
    ASSERT_TRUE(autoplay::WindowOpen("PropsWindow"));
    ASSERT_TRUE(game->Tap("PropsWindow", "imgBG/btnAD"));
    ASSERT_TRUE(AdvertUp());
    // Read with the advert already up. The steps of WatchAdvert are written out here because the
    // clock has to be compared before the close.
    const int during = clock.Timer();
    ASSERT_TRUE(game->RunUntil([this] { return Advert()->CountdownEnded(); }, 6.0f));
    EXPECT_EQ(clock.Timer(), during) << "the level's time stands still under an advert";
    ASSERT_TRUE(game->Tap(AdvertWindow::WindowName, "Root/btnClose"));
    game->RunSeconds(0.5f);
    // The prop lands in the allowance of the running attempt, which is read here rather than the
    // stored stock.
    EXPECT_EQ(game->Game().propNum.at(PropType::Freeze), 1);
    game->RunSeconds(3.0f);
    EXPECT_LT(clock.Timer(), during) << "and runs again after it";
}

TEST_F(AdvertScenario, ALockedPlateOpensByAnAdvert) {
    Launch();
    StartLevel();
    // The second list holds the lock counts, so only plate 3 is locked, with a count of 2. No
    // plate holds four of a kind, so nothing leaves the board by itself.
    game->ArrangeBoard({{5, 5, 5, -1}, {5, 6, -1, -1}, {6, 6, -1, -1}, {6, 7, 7, 7}}, {0, 0, 0, 2}, {});
    ASSERT_EQ(game->Game().chessboard->plates[3].UnlockTime(), 2);
    TapLockAdvert(3);
    WatchAdvert(true);
    // One advert takes the count from 2 straight to 0, not down by one.
    EXPECT_EQ(game->Game().chessboard->plates[3].UnlockTime(), 0);
    EXPECT_TRUE(autoplay::SlotPoint(3, 0).has_value()) << "the plate takes touches again";
}

TEST_F(AdvertScenario, AnInterstitialIsSkippedInTheGracePeriodAndShownAfterIt) {
    Launch();
    StartLevel();
    WinLevel();
    ASSERT_TRUE(game->Tap("VictoryWindow", "imgBG/btnCollect"));
    game->RunSeconds(0.5f);
    EXPECT_FALSE(AdvertUp());
    // The log line shows that an interstitial was asked for and turned down, not merely that none
    // appeared.
    EXPECT_TRUE(game->Log().Contains("【Skip Inter! CutDown Open Time"));
    // An open rating window is closed first, so that it does not stand in the way of the next
    // level.
    if (autoplay::WindowOpen("RateWindow")) {  // the first win may ask for a rating
        ASSERT_TRUE(game->Tap("RateWindow", "imgBG/button/btnNo"));
    }

    // Runs three minutes of game time, so the next win falls outside the grace period.
    game->RunSeconds(180.0f);  // the first launch's grace period
    StartLevel();
    WinLevel();
    ASSERT_TRUE(game->Tap("VictoryWindow", "imgBG/btnCollect"));
    ASSERT_TRUE(AdvertUp());
    EXPECT_EQ(Advert()->Format(), platform::AdFormat::Interstitial);
    game->RunSeconds(0.5f);
    const std::optional<glm::vec2> close = autoplay::UiPoint(AdvertWindow::WindowName, "Root/btnClose");
    ASSERT_TRUE(close.has_value());
    // Taps the button's point half a second in, inside the two seconds. The further 1.5 s below
    // bring the advert past that limit, and the same button then closes it.
    game->TapAt(*close);
    EXPECT_TRUE(AdvertUp()) << "an interstitial cannot be closed in its first two seconds";
    game->RunSeconds(1.5f);
    ASSERT_TRUE(game->Tap(AdvertWindow::WindowName, "Root/btnClose"));
    game->RunSeconds(0.5f);
    EXPECT_FALSE(AdvertUp());
    // The skipped request is not counted; only the advert that was shown is.
    EXPECT_EQ(LocalSave::GetInt(AdManager::INTERSTITIAL_AD_COUNT), 1);
    EXPECT_TRUE(HasEvent("ad_aa_Total_Event:ad_Total_Interstitial_Showed"));
    EXPECT_FALSE(KoAdMgr::Instance().IsPlayingAD());
}

TEST_F(AdvertScenario, ConsentIsAskedOnTheFirstStartOnly) {
    testsupport::TempDir data;
    GameDriver::Options options;
    options.consent = "ask";
    // Both launches share this data folder, which is how the second one finds the stored answer.
    options.dataDir = data.Path();
    Launch(options);
    game->RunSeconds(0.5f);
    ASSERT_TRUE(autoplay::WindowOpen("ConsentWindow"));
    EXPECT_FALSE(AdManager::IsStarted()) << "no advert before the answer";
    ASSERT_TRUE(game->Tap("ConsentWindow", "imgBG/btnAccept"));
    game->RunSeconds(0.5f);
    EXPECT_FALSE(autoplay::WindowOpen("ConsentWindow"));
    EXPECT_TRUE(AdManager::IsStarted());
    EXPECT_EQ(platform::LocalConsent::Accepted(), std::optional<bool>(true));
    ASSERT_TRUE(game->Tap("MainWindow", "Root/StartBottom/Start")) << "the game goes on";

    // The first game must be gone before the second starts. Assigning a new driver alone would
    // build it while the old one still exists.
    game.reset();
    // The options still say ask, so the missing window comes from the stored answer and not from a
    // different setting.
    Launch(options);
    game->RunSeconds(0.5f);
    EXPECT_FALSE(autoplay::WindowOpen("ConsentWindow"));
    EXPECT_TRUE(AdManager::IsStarted());
}

TEST_F(AdvertScenario, PlayTimeIsReportedEachMinute) {
    Launch();
    EXPECT_TRUE(HasEvent("minutes_thousand:0"));
    EXPECT_TRUE(HasEvent("minutes:0"));
    // 121 s pass the minute marks at 60 and 120 with a second to spare. Minute 0 was already
    // reported at launch, and each minute goes out under both event names.
    game->RunSeconds(121.0f);
    for (const char* event : {"minutes_thousand:1", "minutes:1", "minutes_thousand:2", "minutes:2"}) {
        EXPECT_TRUE(HasEvent(event)) << event;
    }
}

}  // namespace
