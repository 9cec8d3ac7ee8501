// The ranking window through the pointer: opened from the main screen, its tabs, its recycled rows and
// the pinned player row.
#include "scenario/GameDriver.hpp"

#include "autoplay/ScreenLocator.hpp"
#include "economy/CurrencyMgr.hpp"
#include "economy/RankTop100Mgr.hpp"
#include "persistence/LocalSave.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RecyclingList.hpp"
#include "platform/ui/Text.hpp"
#include "ui/RankingWindow.hpp"
#include "ui/VictoryRankItem.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

class RankingScenario : public ::testing::Test {
protected:
    RankingScenario() {
        GameDriver::Options options;
        options.beforeStart = [] { LocalSave::SetInt("HasGuide", 1); };
        game = std::make_unique<GameDriver>(options);
        CurrencyMgr::Instance().AddGoalAll(25000.0);
    }

    RankingWindow& Window() const { return *RankingWindow::Instance(); }
    platform::RecyclingList& List() const { return *Window().circularScroll; }

    void Open() {
        ASSERT_TRUE(game->Tap("MainWindow", "Root/StartBottom/Ranking"));
        game->RunSeconds(0.5f);
        ASSERT_TRUE(autoplay::WindowOpen(RankingWindow::WindowName));
    }

    [[nodiscard]] bool WealthTabShown() const {
        return Window().NowIsScore && Window().imgScore->gameObject().ActiveSelf() &&
               !Window().imgLevel->gameObject().ActiveSelf();
    }
    [[nodiscard]] bool LevelTabShown() const {
        return !Window().NowIsScore && !Window().imgScore->gameObject().ActiveSelf() &&
               Window().imgLevel->gameObject().ActiveSelf();
    }

    // Row objects that show an entry; each must lie in the viewport.
    [[nodiscard]] int RowsShown() const {
        int shown = 0;
        for (int i = 0; i < List().RowObjectCount(); ++i) {
            shown += List().RowNumber(i) != 0 ? 1 : 0;
        }
        return shown;
    }

    // The text of a row's control.
    static std::string TextOf(const platform::GameObject& row, std::string_view path) {
        const platform::GameObject* child = row.Find(path);
        const auto* text = child != nullptr ? child->GetComponent<platform::Text>() : nullptr;
        return text != nullptr ? text->GetText() : std::string();
    }

    std::unique_ptr<GameDriver> game;
};

TEST_F(RankingScenario, OpensOnTheWealthTabInTheMiddleWithOnlyTheRowsInView) {
    Open();
    EXPECT_TRUE(WealthTabShown());
    EXPECT_NEAR(List().VerticalNormalizedPosition(), 0.5f, 0.01f);
    const int rows = 100;
    ASSERT_EQ(List().Count(), rows);
    // The viewport holds under ten rows: far fewer objects than entries, and the middle ones.
    EXPECT_LE(List().RowObjectCount(), 10);
    EXPECT_GE(RowsShown(), 5);
    EXPECT_NE(List().FindRow(50), nullptr);
    EXPECT_EQ(List().FindRow(1), nullptr);
    EXPECT_EQ(List().FindRow(100), nullptr);
    const platform::GameObject* row = List().FindRow(50);
    ASSERT_NE(row, nullptr);
    const RankInfo& entry = RankTop100Mgr::Instance().TopData_Score.Top100[49];
    EXPECT_EQ(TextOf(*row, "txtGold"), std::to_string(entry.RankRate));
    EXPECT_EQ(TextOf(*row, "txtGold (1)"), entry.Name);
    EXPECT_TRUE(row->Find("Wealth")->ActiveSelf());
    EXPECT_FALSE(row->Find("Level")->ActiveSelf());
}

TEST_F(RankingScenario, TheTabsSwitchAndThePinnedRowKeepsThePlayersEntry) {
    Open();
    VictoryRankItem& self = *Window().Self;
    ASSERT_TRUE(self.rankInfo.has_value());
    const RankInfo wealthEntry = *self.rankInfo;
    EXPECT_EQ(wealthEntry.Name, "You");
    EXPECT_EQ(wealthEntry.Score, 25000);
    EXPECT_TRUE(self.txtScore->gameObject().ActiveSelf());
    EXPECT_FALSE(self.objLevel->ActiveSelf());

    ASSERT_TRUE(game->Tap(RankingWindow::WindowName, "imgBG/Bgtitle/Leveltitle"));
    EXPECT_TRUE(LevelTabShown());
    EXPECT_EQ(*self.rankInfo, wealthEntry);
    EXPECT_FALSE(self.txtScore->gameObject().ActiveSelf());
    EXPECT_TRUE(self.objLevel->ActiveSelf());
    EXPECT_EQ(self.txtLevel->GetText(), "1");
    const platform::GameObject* row = List().FindRow(50);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(TextOf(*row, "txtGold (1)"), RankTop100Mgr::Instance().TopData_Level.Top100[49].Name);
    EXPECT_FALSE(row->Find("Wealth")->ActiveSelf());
    EXPECT_TRUE(row->Find("Level")->ActiveSelf());

    ASSERT_TRUE(game->Tap(RankingWindow::WindowName, "imgBG/Bgtitle/Wealthtitle"));
    EXPECT_TRUE(WealthTabShown());
    EXPECT_EQ(*self.rankInfo, wealthEntry);
}

TEST_F(RankingScenario, ScrollingRecyclesTheRowsAndTheShownTabDoesNotRescroll) {
    Open();
    const int objects = List().RowObjectCount();
    const auto viewport = autoplay::UiPoint(RankingWindow::WindowName, "imgBG/Bg");
    ASSERT_TRUE(viewport.has_value());
    // Drag the list up (towards the end) a long way.
    game->DragAt(*viewport + glm::vec2(0.0f, 200.0f), *viewport - glm::vec2(0.0f, 200.0f), 12);
    game->RunSeconds(4.0f);  // the fling comes to rest
    const float scrolled = List().VerticalNormalizedPosition();
    EXPECT_LT(scrolled, 0.45f);
    // At most one line more than the first view needed: the rows were reused, not added per line.
    EXPECT_LE(List().RowObjectCount(), objects + 1);
    EXPECT_EQ(List().FindRow(50), nullptr);
    const size_t fills = game->Log().Count("ScrollCallBack");

    // The wealth tab is already shown: tapping it changes nothing.
    ASSERT_TRUE(game->Tap(RankingWindow::WindowName, "imgBG/Bgtitle/Wealthtitle"));
    game->RunFrames(3);
    EXPECT_NEAR(List().VerticalNormalizedPosition(), scrolled, 1e-4f);
    EXPECT_EQ(game->Log().Count("ScrollCallBack"), fills) << "no row was filled again";

    // A switch rescrolls to the middle; closing and opening again starts on the wealth tab.
    ASSERT_TRUE(game->Tap(RankingWindow::WindowName, "imgBG/Bgtitle/Leveltitle"));
    EXPECT_NEAR(List().VerticalNormalizedPosition(), 0.5f, 0.01f);
    ASSERT_TRUE(game->Tap(RankingWindow::WindowName, "imgBG/btnClose"));
    game->RunSeconds(0.5f);
    EXPECT_FALSE(autoplay::WindowOpen(RankingWindow::WindowName));
    Open();
    EXPECT_TRUE(WealthTabShown());
    EXPECT_NEAR(List().VerticalNormalizedPosition(), 0.5f, 0.01f);
}

TEST_F(RankingScenario, AShortLeaderboardShowsWhatThereIs) {
    auto& top = RankTop100Mgr::Instance().TopData_Score.Top100;
    top.resize(3);
    Open();
    EXPECT_EQ(List().Count(), 3);
    EXPECT_EQ(RowsShown(), 3);
    ASSERT_NE(List().FindRow(3), nullptr);
    EXPECT_EQ(TextOf(*List().FindRow(3), "txtGold (1)"), top[2].Name);
    // The medals mark the top three.
    EXPECT_TRUE(List().FindRow(1)->Find("Medal")->ActiveSelf());
}

}  // namespace
