// RankingWindow: the simulated leaderboard, browsed by wealth or by level, with the player's row pinned.
#pragma once

#include "persistence/RankInfo.hpp"
#include "platform/core/ScopedListener.hpp"
#include "ui/BaseWindowWrapper.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Button;
class GameObject;
class Image;
class RecyclingList;
class ScrollRect;
}  // namespace platform

class VictoryRankItem;

// Template "ui/Win_RankingWindow": "imgBG/btnClose"; the list viewport "imgBG/Bg" (ScrollRect +
// RecyclingList) whose "content" holds the row template; the tabs "imgBG/Bgtitle/Wealthtitle" and
// "imgBG/Bgtitle/Leveltitle", each with its highlight "Bgltitle"; the pinned row "imgBG/Bg (4)".
// Only the rows in view exist as objects; the list fills a row when it comes into view. The entries are
// RankTop100Mgr's own lists, read and never copied or changed.
class RankingWindow : public BaseWindowWrapper<RankingWindow> {
public:
    static constexpr std::string_view WindowName = "RankingWindow";
    static constexpr float Spacing = 20.0f;

    platform::Button* btnClose = nullptr;
    // The rows of the tab shown (RankTop100Mgr's); nullptr before the first opening.
    const std::vector<RankInfo>* list = nullptr;
    platform::RecyclingList* circularScroll = nullptr;
    platform::ScrollRect* SR = nullptr;
    platform::Button* btnScore = nullptr;
    platform::Button* btnLevel = nullptr;
    platform::Image* imgScore = nullptr;
    platform::Image* imgLevel = nullptr;
    VictoryRankItem* Self = nullptr;
    RankInfo SelfRank;
    // True: the wealth tab is shown.
    bool NowIsScore = true;

    RankingWindow() = default;
    RankingWindow(const RankingWindow& other) : BaseWindowWrapper(other) {}
    ~RankingWindow() override;

    // The controls and the buttons (connected once, here).
    void InitCtrl() override;
    // The wealth tab, the player's entry from the lifetime coins, the list scrolled to the middle.
    void OnPreOpen() override;

    void RefreshScore();
    void RefreshLevel();
    // Switch tab, only from the other one.
    void ClickScoreBtn();
    void ClickLevelBtn();
    // The list's row callback: row number from 1.
    void ScrollCallBack(platform::GameObject& row, int ID);

protected:
    // The scroll to the middle, one frame after the list was filled.
    void Update() override;

private:
    void Refresh(const std::vector<RankInfo>& rows);
    void ShowSelf();

    platform::ScopedListener m_closeListener;
    platform::ScopedListener m_scoreListener;
    platform::ScopedListener m_levelListener;
    // The coins of each entry of list, abbreviated once per fill of the list.
    std::vector<std::string> m_scoreTexts;
    // The frame the list was filled in; the scroll to the middle follows in a later frame. -1: none due.
    int64_t m_middleAfterFrame = -1;
};
