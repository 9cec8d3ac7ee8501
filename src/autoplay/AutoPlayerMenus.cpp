// AutoPlayer's answers to the side windows of the main screen: the rating prompt and a visit to the
// ranking window.
#include "autoplay/AutoPlayer.hpp"

#include "autoplay/ScreenLocator.hpp"
#include "puzzle/GameDataMgr.hpp"
#include "rating/RateWindow.hpp"
#include "tutorial/GuideMgr.hpp"
#include "tutorial/GuideWindow.hpp"
#include "ui/RankingWindow.hpp"

namespace {

// Frames the bot looks at each tab of the ranking window.
constexpr int kRankingFrames = 45;
constexpr int kRankingFromLevel = 3;
// Frames the bot watches the hand of a new tutorial step before it acts.
constexpr int kGuideWatchFrames = 60;
// Frames the bot looks at the rating window before it answers.
constexpr int kRatingFrames = 60;

}  // namespace

bool AutoPlayer::AnswerRating() {
    if (!autoplay::WindowOpen(RateWindow::WindowName)) {
        m_ratingSeen = false;
        return false;
    }
    if (!m_ratingSeen) {
        m_ratingSeen = true;
        m_finger.Pause(kRatingFrames);  // read it first, as a player would
        return true;
    }
    if (!TapUi(RateWindow::WindowName, "imgBG/button/btnNo")) {
        m_finger.Pause(kSettleFrames);  // still popping in
    }
    return true;
}

bool AutoPlayer::BrowseRankingOnce() {
    if (m_rankingStep >= 4 || GameDataMgr::Instance().CurLV() < kRankingFromLevel) {
        return false;
    }
    const bool open = autoplay::WindowOpen(RankingWindow::WindowName);
    switch (m_rankingStep) {
        case 0:
        case 1:
            if (open) {
                m_rankingStep = 2;
                m_finger.Pause(kRankingFrames);
            } else if (autoplay::UiTappable("MainWindow", "Root/StartBottom/Ranking") &&
                       !autoplay::WindowOpen("StartWindow")) {
                TapUi("MainWindow", "Root/StartBottom/Ranking");
                m_rankingStep = 1;
            } else {
                // Something is over it (a window, the chest hint): later. Asked without TapUi, which
                // would forget the control another gesture is waiting on.
                return false;
            }
            return true;
        case 2:
            if (open && TapUi(RankingWindow::WindowName, "imgBG/Bgtitle/Leveltitle")) {
                if (!m_tapTarget) {
                    m_rankingStep = 3;
                    m_finger.Pause(kRankingFrames);
                }
                return true;
            }
            break;
        case 3:
            if (open && TapUi(RankingWindow::WindowName, "imgBG/btnClose")) {
                if (!m_tapTarget) {
                    m_rankingStep = 4;
                }
                return true;
            }
            break;
        default:
            break;
    }
    if (!open) {
        m_rankingStep = 4;
        return false;
    }
    m_finger.Pause(kSettleFrames);
    return true;
}

bool AutoPlayer::WatchGuideStep() {
    const bool showing = autoplay::WindowOpen(GuideWindow::WindowName);
    // The chest hint has no step: the guide window showing on its own stands for it.
    const void* step = GuideMgr::Instance().CurStep;
    if (step == nullptr && showing) {
        step = &m_lookedAtStep;
    }
    if (!showing || step == nullptr || step == m_lookedAtStep) {
        if (!showing) {
            m_lookedAtStep = nullptr;
        }
        return false;
    }
    m_lookedAtStep = step;
    m_finger.Pause(kGuideWatchFrames);
    return true;
}
