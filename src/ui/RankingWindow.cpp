// RankingWindow: the tabs, the recycling list's rows and the pinned player row.
#include "ui/RankingWindow.hpp"

#include "economy/CurrencyMgr.hpp"
#include "economy/RankMgr.hpp"
#include "economy/RankTop100Mgr.hpp"
#include "frame/ToolMgr.hpp"
#include "frame/Util.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RecyclingList.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "ui/VictoryRankItem.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

// Shows a leaderboard in a recycling list with two tabs and keeps the player's own row beside it.
// Opening works out the player's entry and shows the wealth tab; a tab click goes through
// RefreshScore or RefreshLevel, which set NowIsScore before handing the matching list to Refresh.
// Refresh remembers that list by address and prepares its texts, and ScrollCallBack fills rows
// from both when the recycling list asks for them. Update finishes a fill in a later frame by
// scrolling to the middle.
RankingWindow::~RankingWindow() = default;

void RankingWindow::InitCtrl() {
    platform::GameObject& root = gameObject();
    circularScroll = Util::GetChildControl<platform::RecyclingList>(root, "imgBG/Bg");
    SR = Util::GetChildControl<platform::ScrollRect>(root, "imgBG/Bg");
    if (platform::GameObject* content = root.Find("imgBG/Bg/content")) {
        platform::Transform& holder = content->transform();
        // Whatever already lies under the content is hidden, so that no template row shows among
        // the rows ScrollCallBack fills.
        for (int i = 0; i < holder.ChildCount(); ++i) {
            holder.GetChild(i)->gameObject().SetActive(false);
        }
    }
    if (circularScroll != nullptr) {
        circularScroll->Init([this](platform::GameObject& row, int ID) { ScrollCallBack(row, ID); },
                             platform::ListDirection::Vertical, Spacing);
    }
    btnClose = Util::GetChildControl<platform::Button>(root, "imgBG/btnClose");
    if (platform::GameObject* self = root.Find("imgBG/Bg (4)")) {
        Self = &Util::AddMissingComponent<VictoryRankItem>(*self);
        Self->InitCtrl();
    }
    btnScore = Util::GetChildControl<platform::Button>(root, "imgBG/Bgtitle/Wealthtitle");
    btnLevel = Util::GetChildControl<platform::Button>(root, "imgBG/Bgtitle/Leveltitle");
    imgScore = Util::GetChildControl<platform::Image>(root, "imgBG/Bgtitle/Wealthtitle/Bgltitle");
    imgLevel = Util::GetChildControl<platform::Image>(root, "imgBG/Bgtitle/Leveltitle/Bgltitle");

    if (btnClose != nullptr) {
        m_closeListener =
            btnClose->onClick.AddListener([] { WindowMgr::Instance().CloseWindow<RankingWindow>(); });
    }
    if (btnLevel != nullptr) {
        m_levelListener = btnLevel->onClick.AddListener([this] { ClickLevelBtn(); });
    }
    if (btnScore != nullptr) {
        m_scoreListener = btnScore->onClick.AddListener([this] { ClickScoreBtn(); });
    }
}

void RankingWindow::OnPreOpen() {
    NowIsScore = true;
    const double goldAll = CurrencyMgr::Instance().GoldAll();
    // The lifetime total is a whole number held in a double; one beyond the int range is held at its end.
    const double clamped = std::clamp(goldAll, 0.0, static_cast<double>(std::numeric_limits<int>::max()));
    // std::clamp passes NaN through, since its comparisons are false for it, so isfinite turns it
    // into 0 before the cast to int, which would otherwise be undefined. A total of 3e9 becomes
    // 2147483647 and -5 becomes 0. SelfRank must be set before RefreshScore, which already shows
    // it through ShowSelf.
    SelfRank = RankMgr::Instance().GetYourRank(static_cast<int>(std::isfinite(clamped) ? clamped : 0.0));
    RefreshScore();
    platform::Log::Info("OnPreOpen");
    ShowSelf();
}

void RankingWindow::RefreshScore() {
    NowIsScore = true;
    Refresh(RankTop100Mgr::Instance().TopData_Score.Top100);
    if (imgScore != nullptr) {
        imgScore->gameObject().SetActive(true);
    }
    if (imgLevel != nullptr) {
        imgLevel->gameObject().SetActive(false);
    }
    ShowSelf();
}

void RankingWindow::RefreshLevel() {
    NowIsScore = false;
    Refresh(RankTop100Mgr::Instance().TopData_Level.Top100);
    if (imgScore != nullptr) {
        imgScore->gameObject().SetActive(false);
    }
    if (imgLevel != nullptr) {
        imgLevel->gameObject().SetActive(true);
    }
    ShowSelf();
}

void RankingWindow::Refresh(const std::vector<RankInfo>& rows) {
    // Only the address is kept, so the vector must stay alive while rows can still be filled. The
    // texts are made before ShowList because ScrollCallBack reads them by the same index as the
    // entries.
    list = &rows;
    m_scoreTexts.resize(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        m_scoreTexts[i] = ToolMgr::Instance().ACNum(static_cast<double>(rows[i].Score), false, 3);
    }
    if (circularScroll != nullptr) {
        circularScroll->ShowList(static_cast<int>(rows.size()));
        circularScroll->UpdateList();
    }
    m_middleAfterFrame = platform::Time::FrameCount();
}

void RankingWindow::Update() {
    // For a list filled in frame 120, an Update in frame 120 returns and one in frame 121 scrolls.
    // Storing -1 then makes this happen once per fill, so later scrolling by the player is left
    // alone.
    if (m_middleAfterFrame < 0 || platform::Time::FrameCount() <= m_middleAfterFrame) {
        return;
    }
    m_middleAfterFrame = -1;
    if (circularScroll != nullptr) {
        circularScroll->SetVerticalNormalizedPosition(0.5f);
    }
}

void RankingWindow::ClickScoreBtn() {
    // A click on the tab already shown does nothing, so it neither refills the list nor throws
    // away the scroll position.
    if (!NowIsScore) {
        RefreshScore();
    }
}

void RankingWindow::ClickLevelBtn() {
    if (NowIsScore) {
        RefreshLevel();
    }
}

void RankingWindow::ScrollCallBack(platform::GameObject& row, int ID) {
    platform::Log::Debug("ScrollCallBack");
    VictoryRankItem& item = Util::AddMissingComponent<VictoryRankItem>(row);
    item.InitCtrl();
    // With 100 entries, row 1 reads index 0 and row 100 reads index 99, while 0 and 101 get null
    // data. ID < 1 is tested before the cast to size_t, where a negative number would become a
    // huge one.
    if (list == nullptr || ID < 1 || static_cast<size_t>(ID) > list->size()) {
        platform::Log::Error("list[ID - 1]==null");
        item.SetData(nullptr, NowIsScore);
        return;
    }
    const auto index = static_cast<size_t>(ID - 1);
    item.SetData(&(*list)[index], NowIsScore,
                 index < m_scoreTexts.size() ? std::string_view(m_scoreTexts[index]) : std::string_view());
}

void RankingWindow::ShowSelf() {
    if (Self != nullptr) {
        Self->SetData(&SelfRank, NowIsScore);
    }
}
