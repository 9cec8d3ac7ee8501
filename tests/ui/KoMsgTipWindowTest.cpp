// The tip window from its real template: its text, its 1.5 s timer on game time, the "Close" animation
// and the close 0.5 s later, the close button, and a tip shown while one is visible.
#include "ui/KoMsgTipWindow.hpp"

#include "WindowFixture.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Text.hpp"

namespace {

// Quarter-second frames: the tip fires its "Close" trigger in the 6th frame after it opened (1.5 s) and
// closes two frames later (its 0.5 s routine, started in that frame, resumes in frame k + 2).
class KoMsgTipWindowTest : public windowtest::WindowFixture {
protected:
    KoMsgTipWindowTest() : WindowFixture({1080, 1920}, 0.25f) {}

    KoMsgTipWindow& Tip() {
        KoMsgTipWindow* tip = KoMsgTipWindow::Instance();
        EXPECT_NE(tip, nullptr);
        return *tip;
    }
    std::string_view State() { return Tip().m_anim->GetCurrentAnimatorStateInfo(0).name; }
    // The card: where the tip sits (its close button lies under the whole card).
    static constexpr glm::vec2 kCard{540.0f, 720.0f};
};

TEST_F(KoMsgTipWindowTest, ShowsTheTextThenAnimatesOutAndClosesAfterTwoSeconds) {
    KoMsgTipWindow::ShowTip("Box {0} packed", {"3"});
    KoMsgTipWindow& tip = Tip();
    ASSERT_NE(tip.txtTitle, nullptr);
    ASSERT_NE(tip.m_anim, nullptr);
    ASSERT_NE(tip.btnClose, nullptr);
    EXPECT_EQ(tip.txtTitle->GetText(), "Box 3 packed") << "no language rows: the key, formatted";
    EXPECT_TRUE(tip.hasOpen);
    EXPECT_EQ(tip.transform().Parent(), UIRootTwoD::Instance()->tipCanvas);

    Frames(5);
    EXPECT_EQ(State(), "Show");
    EXPECT_FALSE(tip.coDelay.IsRunning());
    Frames(1);
    EXPECT_TRUE(tip.coDelay.IsRunning()) << "1.5 s: the close is pending";
    Frames(1);
    EXPECT_EQ(State(), "Close");
    EXPECT_TRUE(tip.hasOpen);
    Frames(1);
    EXPECT_FALSE(tip.hasOpen);
    EXPECT_FALSE(tip.gameObject().ActiveSelf());
    EXPECT_FALSE(tip.coDelay.IsRunning());

    // Shown again, it starts over from its first animator state.
    KoMsgTipWindow::ShowTip("Again");
    Frames(2);
    EXPECT_EQ(State(), "Show");
    platform::CanvasGroup* card = tip.m_anim->gameObject().GetComponent<platform::CanvasGroup>();
    ASSERT_NE(card, nullptr);
    EXPECT_FLOAT_EQ(card->alpha, 1.0f);
    EXPECT_EQ(tip.txtTitle->GetText(), "Again");
}

TEST_F(KoMsgTipWindowTest, ATipShownWhileVisibleOnlyChangesTheText) {
    KoMsgTipWindow::ShowTip("First");
    Frames(4);
    KoMsgTipWindow::ShowTip("Second");
    EXPECT_EQ(Tip().txtTitle->GetText(), "Second");
    EXPECT_FLOAT_EQ(Tip().curTime, 1.0f) << "the timer goes on";
    Frames(2);
    EXPECT_TRUE(Tip().coDelay.IsRunning()) << "closing 1.5 s after the first tip, not the second";
}

TEST_F(KoMsgTipWindowTest, TheCloseButtonClosesOnTheNextStep) {
    KoMsgTipWindow::ShowTip("Tap me");
    Frames(1);
    Tap(kCard);
    EXPECT_TRUE(Tip().coDelay.IsRunning());
    Frames(2);
    EXPECT_FALSE(Tip().hasOpen);
    // Closed, the button does nothing any more.
    EXPECT_FALSE(Tip().btnClose->gameObject().ActiveInHierarchy());
}

TEST_F(KoMsgTipWindowTest, APausedGameHoldsTheTip) {
    platform::Time::SetTimeScale(0.0f);
    KoMsgTipWindow::ShowTip("Paused");
    Frames(20);
    EXPECT_TRUE(Tip().hasOpen);
    EXPECT_FALSE(Tip().coDelay.IsRunning());
}

}  // namespace
