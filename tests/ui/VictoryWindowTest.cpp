// The victory window from its real template: its controls, the leaderboard climb (its end state, a climb
// with no rank change, a climb that outlives the window, rows without a marker), and the pay-out of the
// collect buttons on the started game.
#include "ui/VictoryWindow.hpp"

#include "LevelWindowFixture.hpp"
#include "economy/RankMgr.hpp"
#include "frame/CoDelegator.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RecyclingList.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/Text.hpp"
#include "ui/VictoryRankItem.hpp"
#include "ui/VictoryRankProxy.hpp"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

using levelwindows::IsOpen;
using platform::LogCapture;
using platform::LogLevel;

class VictoryWindowTest : public levelwindows::LevelWindowFixture {
protected:
    // Frames of 1/60 s: the climb waits 0.5 s, then runs 2 s.
    static constexpr int kClimbFrames = 1 + 30 + 120 + 2;

    // Diamonds are a tenth of the gold by integer division, so 300 gold gives 30. The two scores
    // fix where the climb starts and ends: startScore is the old place and score the new one.
    VictoryWindow& Open(int gold, int score, int startScore) {
        VictoryWindow::Open(gold, gold / 10, score, startScore);
        // The climb starts once the pop from scale 0 has given the list a size (the second frame).
        Frames(2);
        VictoryWindow* window = VictoryWindow::Instance();
        EXPECT_NE(window, nullptr);
        return *window;
    }
    static VictoryRankProxy& Proxy(VictoryWindow& window) { return *window.VictoryRankProxy; }
    // Row numbers start at 1, as in the list control, while the vector starts at 0. at() throws on
    // a number outside the list instead of reading past its end.
    static const RankInfo& Entry(VictoryWindow& window, int number) {
        return Proxy(window).list->at(static_cast<size_t>(number - 1));
    }
    // The row number of the first row named name in the list shown (0: none).
    static int RowNamed(VictoryWindow& window, std::string_view name) {
        // Reads the list the proxy holds now, so a search for a marker after the climb can differ
        // from one before it, when row 11 is renamed to "You".
        const std::vector<RankInfo>& rows = *Proxy(window).list;
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].Name == name) {
                return static_cast<int>(i) + 1;
            }
        }
        return 0;
    }
    // ASSERT_NE returns from this helper only; the calling test goes on after a failure here.
    static void ExpectSelfStyled(const platform::GameObject& row) {
        auto* item = row.GetComponent<VictoryRankItem>();
        ASSERT_NE(item, nullptr);
        EXPECT_FLOAT_EQ(row.transform().LocalScale().x, 1.05f);
        EXPECT_EQ(item->Bg->Color(), VictoryRankProxy::SelfColor);
        EXPECT_EQ(item->txtName->Color(), VictoryRankProxy::SelfName);
        EXPECT_EQ(item->txtName->GetText(), "You");
    }
};

TEST_F(VictoryWindowTest, FindsEveryControlInItsTemplate) {
    VictoryWindow* window = VictoryWindow::Instance();
    ASSERT_NE(window, nullptr);
    EXPECT_NE(window->btnCollect, nullptr);
    EXPECT_NE(window->btnCollectAD, nullptr);
    EXPECT_NE(window->txtGold, nullptr);
    EXPECT_NE(window->txtDiamond, nullptr);
    // Proxy() dereferences this pointer, so the test has to stop here if it is null.
    ASSERT_NE(window->VictoryRankProxy, nullptr);
    VictoryRankProxy& proxy = Proxy(*window);
    ASSERT_NE(proxy.circularScroll, nullptr);
    EXPECT_NE(proxy.SR, nullptr);
    ASSERT_NE(proxy.AnimNeedItem, nullptr);
    EXPECT_EQ(proxy.AnimNeedItem->gameObject().Name(), "FakeOne");
    EXPECT_NE(proxy.AnimNeedItem->txtRank, nullptr);
    EXPECT_NE(proxy.AnimNeedItem->txtName, nullptr);
    EXPECT_NE(proxy.AnimNeedItem->txtScore, nullptr);
    EXPECT_FLOAT_EQ(proxy.circularScroll->Spacing(), 20.0f);
    EXPECT_EQ(proxy.circularScroll->Direction(), platform::ListDirection::Vertical);
    EXPECT_FALSE(window->gameObject().Find("imgBG/Bg/content/ItemBg")->ActiveSelf()) << "row template hidden";
}

TEST_F(VictoryWindowTest, TheClimbEndsWithTheNewMarkerRowAsThePlayersRow) {
    log.Clear();  // from here on
    VictoryWindow& window = Open(300, 50000, 5000);
    EXPECT_EQ(window.txtGold->GetText(), "300");
    EXPECT_EQ(window.txtDiamond->GetText(), "30");
    EXPECT_EQ(window.LogGold, 300);
    VictoryRankProxy& proxy = Proxy(window);
    const int count = static_cast<int>(proxy.list->size());
    // The new marker has ten rows above it and the old marker ten rows below it, whatever lies
    // between them: 11 from the top and count - 10.
    ASSERT_EQ(RowNamed(window, RankMgr::YouOccupyUp), 11);
    ASSERT_EQ(RowNamed(window, RankMgr::YouOccupy), count - 10);
    // Copies, not references: the climb changes the entries in the list, and the values from
    // before it are needed for the comparisons below.
    const RankInfo oldMarker = Entry(window, count - 10);
    const RankInfo newMarker = Entry(window, 11);
    // A smaller RankRate is a better place, so climbing means that the number falls.
    ASSERT_GT(oldMarker.RankRate, newMarker.RankRate);
    EXPECT_TRUE(proxy.AnimNeedItem->gameObject().ActiveSelf()) << "the floating row stands for the player";
    EXPECT_EQ(proxy.AnimNeedItem->rankInfo->RankRate, oldMarker.RankRate);

    // One frame, 30 frames of the 0.5 s wait and 60 of the 120 climbing frames: about halfway up,
    // where the rank has to lie strictly between the two markers.
    Frames(1 + 30 + 60);
    ASSERT_TRUE(proxy.AnimNeedItem->gameObject().ActiveSelf());
    // On the way up the place being climbed to shows as an empty slot, not as a player "You_Ocupy_Up".
    for (int number = 1; number <= count; ++number) {
        // FindRow gives null for a row that has no object on screen, so the loop checks the rows
        // now in view and skips the others.
        if (platform::GameObject* shown = proxy.circularScroll->FindRow(number)) {
            EXPECT_NE(shown->GetComponent<VictoryRankItem>()->txtName->GetText(), RankMgr::YouOccupyUp);
            EXPECT_NE(shown->GetComponent<VictoryRankItem>()->txtName->GetText(), RankMgr::YouOccupy);
        }
    }
    const RankInfo& midway = *proxy.AnimNeedItem->rankInfo;
    EXPECT_LT(midway.RankRate, oldMarker.RankRate);
    EXPECT_GT(midway.RankRate, newMarker.RankRate);
    EXPECT_EQ(midway.Name, "You");

    // 91 of the 153 frames have run, so 62 remain: the second half of the climb and two to spare.
    Frames(kClimbFrames - 91);
    EXPECT_FALSE(proxy.AnimNeedItem->gameObject().ActiveSelf());
    EXPECT_EQ(Entry(window, 11).Name, "You");
    EXPECT_EQ(Entry(window, count - 10).Name, RankMgr::YouOccupy) << "the old marker keeps its name";
    // The position calculated for a row can lie outside 0 to 1 near the ends of the list, where
    // the view cannot scroll any further; the clamp gives the place where it really stops.
    const float end =
        std::clamp(proxy.circularScroll->CalScrollRectPos(11, VictoryRankProxy::RankRate), 0.0f, 1.0f);
    EXPECT_NEAR(proxy.circularScroll->VerticalNormalizedPosition(), end, 1e-3f);
    platform::GameObject* row = proxy.circularScroll->FindRow(11);
    ASSERT_NE(row, nullptr) << "the new place is in view";
    ExpectSelfStyled(*row);
    // Rows are recycled, so the neighbour is checked as well: the player's colour and the 1.05
    // scale must not stay on an object that shows somebody else.
    platform::GameObject* other = proxy.circularScroll->FindRow(10);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->GetComponent<VictoryRankItem>()->Bg->Color(), VictoryRankProxy::OtherColor);
    EXPECT_FLOAT_EQ(other->transform().LocalScale().x, 1.0f);
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(VictoryWindowTest, WithNoRankChangeTheNewMarkerSitsRightAboveTheOldOneShownAsAnEmptySlot) {
    // Equal scores leave nobody between the markers: ten rows, the new marker, the old marker and
    // ten more rows make 22, and count - 10 is 12, right after row 11.
    VictoryWindow& window = Open(0, 5000, 5000);
    VictoryRankProxy& proxy = Proxy(window);
    const int count = static_cast<int>(proxy.list->size());
    EXPECT_EQ(count, 22);
    EXPECT_EQ(RowNamed(window, RankMgr::YouOccupyUp), 11);
    EXPECT_EQ(RowNamed(window, RankMgr::YouOccupy), 12);
    // Still inside the 30 frames of waiting, so the target row is seen before the climb has moved
    // anything.
    Frames(20);
    platform::GameObject* target = proxy.circularScroll->FindRow(11);
    ASSERT_NE(target, nullptr) << "the place to climb to is in view above the floating row";
    EXPECT_EQ(target->GetComponent<VictoryRankItem>()->txtName->GetText(), "") << "nobody sits there yet";
    EXPECT_LT(target->GetComponent<VictoryRankItem>()->Bg->Color().a, 0.5f);
    // Together with the 20 frames above this makes the full kClimbFrames.
    Frames(kClimbFrames - 20);
    EXPECT_FALSE(proxy.AnimNeedItem->gameObject().ActiveSelf());
    EXPECT_EQ(Entry(window, 11).Name, "You");

    // The old place stays in the data as the marker but shows nobody: no name, its score, faded.
    EXPECT_EQ(Entry(window, 12).Name, RankMgr::YouOccupy);
    platform::GameObject* slot = proxy.circularScroll->FindRow(12);
    ASSERT_NE(slot, nullptr) << "the old place is in view below the new one";
    auto* item = slot->GetComponent<VictoryRankItem>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->txtName->GetText(), "");
    EXPECT_EQ(item->txtScore->GetText(), "5K");
    // The rank comes from the entry itself, not from the row number 12; the two need not be the
    // same.
    EXPECT_EQ(item->txtRank->GetText(), std::to_string(Entry(window, 12).RankRate));
    EXPECT_LT(item->Bg->Color().a, 0.5f);
    EXPECT_LT(item->txtScore->Color().a, 0.5f);
    // The next row is an ordinary player: the fading belongs to the marker and must be undone when
    // an object is used for another row.
    platform::GameObject* other = proxy.circularScroll->FindRow(13);
    ASSERT_NE(other, nullptr);
    EXPECT_FLOAT_EQ(other->GetComponent<VictoryRankItem>()->Bg->Color().a, 1.0f)
        << "a recycled row fades back";
}

TEST_F(VictoryWindowTest, TheClimbRunsOnAndEndsCleanlyWhenTheWindowClosesFirst) {
    log.Clear();  // from here on
    VictoryWindow& window = Open(120, 20000, 4000);
    // The wait is over and the climb has just begun, so the window closes in the middle of the
    // movement.
    Frames(40);
    WindowMgr::Instance().CloseWindow<VictoryWindow>();
    // A full climb's worth of frames, more than enough for the rest. The routine must not depend
    // on the window being active, and the end state must equal that of a window left open.
    Frames(kClimbFrames);
    EXPECT_FALSE(window.gameObject().ActiveSelf());
    EXPECT_EQ(Entry(window, 11).Name, "You");
    EXPECT_FALSE(Proxy(window).AnimNeedItem->gameObject().ActiveSelf());
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(VictoryWindowTest, RowsWithoutTheOldMarkerEndTheClimbAfterALogLine) {
    VictoryWindow& window = *VictoryWindow::Instance();
    // Five entries with a new marker in row 3 and no old marker, so the climb has an end but no
    // starting place.
    std::vector<RankInfo> rows(5);
    rows[2].Name = std::string(RankMgr::YouOccupyUp);
    log.Clear();  // from here on
    // The routine is started without opening the window. Its first part runs inside StartRoutine,
    // which is why the error can be checked before any frame.
    CoDelegator::StartRoutine(VictoryRankProxy::StartAnim(window.VictoryRankProxy, rows));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "找不到，不应该啊"));
    Frames(kClimbFrames);
    EXPECT_FALSE(Proxy(window).AnimNeedItem->gameObject().ActiveSelf());
    // The marker keeps its name: the routine stopped before the step that turns the new place into
    // "You".
    EXPECT_EQ(Entry(window, 3).Name, RankMgr::YouOccupyUp);
}

TEST_F(VictoryWindowTest, ARowBeyondTheListIsLoggedAndLeftAsItWas) {
    VictoryWindow& window = *VictoryWindow::Instance();
    VictoryRankProxy& proxy = Proxy(window);
    log.Clear();  // from here on
    // No climb has filled the list in this test, so even row 1 is beyond its end. Two errors are
    // expected: one for the lookup, one for the missing entry that results.
    proxy.OnRow(proxy.AnimNeedItem->gameObject(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "list[ID - 1]==null"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "rankInfo == null"));
}

// The factor is 3t² - 2t³ with t clamped to 0..1. At t = 0.25 that is 0.1875 - 0.03125 = 0.15625,
// giving 11.5625 between 10 and 20. At t = 2 the result is the end value, and a falling range
// works the same way.
TEST(VictoryRankProxySmoothStep, IsTheClampedHermiteStep) {
    EXPECT_FLOAT_EQ(VictoryRankProxy::SmoothStep(10.0f, 20.0f, -1.0f), 10.0f);
    EXPECT_FLOAT_EQ(VictoryRankProxy::SmoothStep(10.0f, 20.0f, 0.25f), 10.0f + 10.0f * 0.15625f);
    EXPECT_FLOAT_EQ(VictoryRankProxy::SmoothStep(10.0f, 20.0f, 0.5f), 15.0f);
    EXPECT_FLOAT_EQ(VictoryRankProxy::SmoothStep(20.0f, 10.0f, 2.0f), 10.0f);
}

// On the started game: what the collect buttons pay, and the way back to the main screen.
class VictoryCollectTest : public levelwindows::StartedGameFixture {
protected:
    // Reaches the window through the game state, as play does, instead of calling
    // VictoryWindow::Open. The winnings are therefore stored in GameMgr before the switch to
    // GameVictory, and StartCurrentGold takes the balance as it stands, so tests set the wallet
    // before calling this.
    VictoryWindow& Win(int gold, int diamond) {
        GameMgr& game = GameMgr::Instance();
        game.StartCurrentGold = static_cast<int>(CurrencyMgr::Instance().Gold());
        game.Gold = gold;
        game.Diamond = diamond;
        GameStateMgr::Instance().SwitchState(GameState::GameVictory);
        Frames(4);
        VictoryWindow* window = VictoryWindow::Instance();
        EXPECT_TRUE(window != nullptr && window->hasOpen);
        return *window;
    }
};

// One payout case: the winnings, the multiplier, what the wallet gains and the texts. The shown
// values leave out mul, so "Double" pays 18 gold while the window says "9".
struct CollectCase {
    const char* name;
    int gold;
    int diamond;
    int mul;
    double paidGold;
    double paidDiamond;
    // What the window shows: the pay of a single collect.
    const char* shownGold;
    const char* shownDiamond;
};

// GoogleTest finds this overload through the namespace of CollectCase and prints the case name in
// failures instead of the raw bytes of the struct.
void PrintTo(const CollectCase& c, std::ostream* out) {
    *out << c.name;
}

class VictoryCollectPayTest : public VictoryCollectTest, public ::testing::WithParamInterface<CollectCase> {};

TEST_P(VictoryCollectPayTest, EachFlyingIconPaysAThirdOfTheWinningsAndTheWindowShowsWhatIsPaid) {
    const CollectCase& c = GetParam();
    CurrencyMgr::Instance().SetGold(1000);
    CurrencyMgr::Instance().SetDiamond(50);
    VictoryWindow& window = Win(c.gold, c.diamond);
    EXPECT_EQ(window.txtGold->GetText(), c.shownGold);
    EXPECT_EQ(window.txtDiamond->GetText(), c.shownDiamond);
    // The single collect goes through the real button. The double one calls Collect directly,
    // because its button pays nothing unless an advert is ready.
    if (c.mul == 1) {
        Tap(*window.btnCollect);
    } else {
        window.Collect(c.mul);
    }
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Main);
    EXPECT_FALSE(window.hasOpen);
    EXPECT_TRUE(levelwindows::IsOpen("MainWindow"));
    // A case that pays nothing would keep 1000 in any event, so the check for late payment is made
    // where gold is due.
    if (c.paidGold > 0.0) {
        EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), 1000.0) << "paid as the icons arrive";
    }
    // Enough frames for the three icons to arrive; checked earlier, the wallet could hold just a
    // part of the pay.
    Frames(20);
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), 1000.0 + c.paidGold);
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Diamond(), 50.0 + c.paidDiamond);
}

// Each of the three icons pays a third, rounded down. 10 gold gives 3 x 3 = 9, and 2 gold gives 0.
// The division comes before the multiplier: 5 diamonds doubled pay 3 x (1 x 2) = 6, where dividing
// 10 by 3 first would pay 9. 1149 is shown rounded as "1.15K".
INSTANTIATE_TEST_SUITE_P(
    Winnings, VictoryCollectPayTest,
    ::testing::Values(CollectCase{"Single", 10, 5, 1, 9.0, 3.0, "9", "3"},
                      CollectCase{"Double", 10, 5, 2, 18.0, 6.0, "9", "3"},
                      CollectCase{"BelowThree", 2, 1, 1, 0.0, 0.0, "0", "0"},
                      CollectCase{"Large", 1000, 31, 1, 999.0, 30.0, "999", "30"},
                      // 205 diamonds won pay 3 x 68: the window says 204, not 205.
                      CollectCase{"NotAMultipleOfThree", 1150, 205, 1, 1149.0, 204.0, "1.15K", "204"}),
    [](const ::testing::TestParamInfo<CollectCase>& param) { return std::string(param.param.name); });

TEST_F(VictoryCollectTest, TheDoubleCollectWithoutAnAdvertCollectsNothing) {
    CurrencyMgr::Instance().SetGold(1000);
    VictoryWindow& window = Win(90, 9);
    Tap(*window.btnCollectAD);
    KoMsgTipWindow* tip = KoMsgTipWindow::Instance();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->hasOpen);
    EXPECT_EQ(tip->txtTitle->GetText(), "Please wait, AD not ready");
    // Leaves time for a late payment or change of state to show itself before the window is
    // checked as still open and the wallet as unchanged.
    Frames(8);
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::GameVictory);
    EXPECT_TRUE(window.hasOpen);
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), 1000.0);
}

TEST_F(VictoryCollectTest, CollectingTheSixthLevelShowsTheNewFruits) {
    // The level is written to the save first and Init then reads it, so the order matters. With
    // the saved level at 7, the level just won is the sixth.
    LocalSave::SetInt(GameDataMgr::CUR_LEVEL, 7);
    GameDataMgr::Instance().Init();
    VictoryWindow& window = Win(30, 3);
    Tap(*window.btnCollect);
    EXPECT_TRUE(levelwindows::IsOpen("NewFruitWindow"));
}

}  // namespace
