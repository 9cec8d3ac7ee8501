// The defeat window from its real template on the started game: what it shows and publishes as it opens,
// the revive advert when none is ready, and giving up through either button.
#include "ui/FailWindow.hpp"

#include "LevelWindowFixture.hpp"
#include "frame/Send.hpp"
#include "platform/ui/Text.hpp"
#include "puzzle/TimeCTR.hpp"

#include <vector>

namespace {

using levelwindows::IsOpen;

// Records the level of each LossGame message.
class LossRecorder {
public:
    // any_cast needs the exact type that was sent: a level published as any type other than
    // int32_t would throw here instead of being converted.
    void OnLossGame(BroadcastPayload& objs) { levels.push_back(std::any_cast<int32_t>(objs.at(0))); }
    std::vector<int32_t> levels;
};

class FailWindowTest : public levelwindows::StartedGameFixture {
protected:
    // Ends the level with the given coins. Gold has to be set before the switch of state, since
    // the window takes the amount as it opens, and the frames give it time to open.
    FailWindow& Lose(int goldWon) {
        GameMgr::Instance().Gold = goldWon;
        GameStateMgr::Instance().SwitchState(GameState::GameOver);
        Frames(4);
        FailWindow* window = FailWindow::Instance();
        // An EXPECT, because an ASSERT can stand only in functions returning void. A closed window
        // fails the test here but does not stop it.
        EXPECT_TRUE(window != nullptr && window->hasOpen);
        return *window;
    }
};

TEST_F(FailWindowTest, OpeningShowsTheCoinsLostAndPublishesTheLevel) {
    FailWindow* window = FailWindow::Instance();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->Fail, nullptr);
    ASSERT_NE(window->btnSeeAD, nullptr);
    ASSERT_NE(window->btnClose, nullptr);
    ASSERT_NE(window->txtLoss, nullptr);

    LossRecorder recorder;
    // Registered before the loss, as the message is sent while the window opens.
    Send::RegisterMsg(SendType::LossGame, BroadcastCallBack(&recorder, &LossRecorder::OnLossGame));
    Lose(250);
    EXPECT_EQ(window->txtLoss->GetText(), "250");
    EXPECT_EQ(recorder.levels, std::vector<int32_t>{GameDataMgr::Instance().CurLV()});
    // The recorder is local, so it must be unregistered before the test ends, or a later LossGame
    // would call a dead object. The same pair of object and method identifies the entry to remove.
    Send::UnregisterMsg(SendType::LossGame, BroadcastCallBack(&recorder, &LossRecorder::OnLossGame));
}

TEST_F(FailWindowTest, WithNoAdvertReadyTheReviveGrantsNothingAndShowsTheTip) {
    FailWindow& window = Lose(100);
    // Read after the loss and compared after the frames: an unchanged value shows that no time was
    // granted.
    const int clock = GameMgr::Instance().timeCTR->Timer();
    Tap(*window.btnSeeAD);
    KoMsgTipWindow* tip = KoMsgTipWindow::Instance();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->hasOpen);
    EXPECT_EQ(tip->txtTitle->GetText(), "Please wait, AD not ready");
    Frames(12);
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::GameOver);
    EXPECT_TRUE(window.hasOpen);
    EXPECT_EQ(GameMgr::Instance().timeCTR->Timer(), clock);
}

TEST_F(FailWindowTest, BothGiveUpButtonsReturnToTheMainScreenWithoutPaying) {
    for (bool viaClose : {false, true}) {
        SCOPED_TRACE(viaClose ? "btnClose" : "btnYes");
        // Set anew for each button, so the second pass does not build on the first.
        CurrencyMgr::Instance().SetGold(400);
        FailWindow& window = Lose(300);
        Tap(viaClose ? *window.btnClose : *window.Fail);
        EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Main);
        EXPECT_FALSE(IsOpen("FailWindow"));
        EXPECT_TRUE(IsOpen("MainWindow"));
        // The frames leave room for a late payment to arrive. The balance must stay at 400 and not
        // become 700.
        Frames(12);
        EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), 400.0) << "the level's coins are not paid";
    }
}

}  // namespace
