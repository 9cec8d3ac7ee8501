// AutoPlayer's answers to the side windows of the main screen: the rating prompt and a visit to the
// ranking window.
#include "autoplay/AutoPlayer.hpp"

#include "autoplay/ScreenLocator.hpp"
#include "puzzle/GameDataMgr.hpp"
#include "rating/RateWindow.hpp"
#include "ui/RankingWindow.hpp"

namespace {

// Frames the bot looks at each tab of the ranking window.
constexpr int kRankingFrames = 60;
constexpr int kRankingFromLevel = 3;

}  // namespace

bool AutoPlayer::AnswerRating() {
    if (!autoplay::WindowOpen(RateWindow::WindowName)) {
        return false;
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
