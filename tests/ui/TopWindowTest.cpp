// The top bar from its real template: its controls, the menu and level layouts, the balances, the clock
// (red and pulsing in the last 29 seconds), the combo meter and the restart button.
#include "ui/ConfirmWindow.hpp"
#include "ui/main/TopWindow.hpp"

#include "GameWindowModels.hpp"
#include "WindowFixture.hpp"
#include "economy/CurrencyMgr.hpp"
#include "frame/GameStateMgr.hpp"
#include "frame/Send.hpp"
#include "frame/TimeUpdateGapMgr.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "puzzle/ComboCTR.hpp"
#include "puzzle/GameDataMgr.hpp"
#include "puzzle/GameMgr.hpp"
#include "puzzle/TimeCTR.hpp"
#include "tables/RefDataMgr.hpp"
#include "ui/LevelWindowComponents.hpp"
#include "ui/main/MainComboProxy.hpp"
#include "ui/main/MainCurrentProxy.hpp"
#include "ui/main/MainTimeProxy.hpp"
#include "ui/main/MainWindowComponents.hpp"
#include "ui/main/RestartButtonProxy.hpp"

#include <string>

namespace {

// Counts ReGame messages.
class ReGameRecorder {
public:
    void OnReGame(BroadcastPayload& /*objs*/) { ++count; }
    int count = 0;
};

// GameStateMgr, TimeUpdateGapMgr and Send are shared by every test in the process, so the
// constructor puts them in a known state and the destructor undoes that; a new setup step here
// needs its counterpart there.
class TopWindowTest : public windowtest::WindowFixture {
protected:
    windowtest::GameWindowModels models;

    TopWindowTest() {
        // Battle is the state in which a tap on the restart button asks its question, so tests
        // begin there and the restart test moves away from it on purpose.
        GameStateMgr::Instance().curState = GameState::Battle;
        // The once-a-second gate stays shut unless a test opens it: refreshes come from the clock's signal.
        TimeUpdateGapMgr::Instance().timer = 0.0f;
        // The callback holds a pointer to regame. Members are built before the constructor body
        // runs, so the pointer is already good here although regame is declared last.
        Send::RegisterMsg(SendType::ReGame, BroadcastCallBack(&regame, &ReGameRecorder::OnReGame));
    }
    ~TopWindowTest() override {
        // Unregistering names the same object and method as the registration. It happens in the
        // destructor body, while regame still exists; a callback left behind would point at a dead
        // recorder.
        Send::UnregisterMsg(SendType::ReGame, BroadcastCallBack(&regame, &ReGameRecorder::OnReGame));
        GameStateMgr::Instance().curState = GameState::None;
        TimeUpdateGapMgr::Instance().timer = 1.0f;
    }

    // Opens the bar through WindowMgr, then picks the menu or level layout, then runs one frame so
    // that the first refresh has happened before a test reads the texts.
    TopWindow& Open(bool isGame) {
        WindowMgr::Instance().OpenWindow<TopWindow>();
        TopWindow* window = TopWindow::Instance();
        EXPECT_NE(window, nullptr);
        window->SwitchGameState(isGame);
        Frames(1);
        return *window;
    }
    // Clock and Combo follow GameMgr's pointers on each call instead of keeping a reference, so a
    // test works on the objects the manager holds at that moment.
    static TimeCTR& Clock() { return *GameMgr::Instance().timeCTR; }
    static ComboCTR& Combo() { return *GameMgr::Instance().ComboCTR; }
    // Gives the screen point that Tap needs. The null check comes first in the condition, so a
    // control without a RectTransform fails the expectation instead of being dereferenced there.
    static glm::vec2 CentreOf(const platform::Component& control) {
        platform::UiRect screen;
        auto* rect = control.gameObject().GetComponent<platform::RectTransform>();
        EXPECT_TRUE(rect != nullptr && rect->GetScreenRect(screen)) << control.gameObject().Name();
        return screen.Center();
    }

    ReGameRecorder regame;
};

TEST_F(TopWindowTest, EveryProxyFindsItsControlsInTheTemplate) {
    TopWindow* window = TopWindow::Instance();
    ASSERT_NE(window, nullptr);
    const MainTimeProxy& time = *window->mainTimeProxy;
    const MainCurrentProxy& money = *window->mainCurrentProxy;
    const MainComboProxy& combo = *window->mainComboProxy;
    const RestartButtonProxy& seting = *window->restartButtonProxy;
    // The controls have different types, so the table keeps them as const void*; it is enough for
    // a null check, and the name tells which lookup failed.
    const struct {
        const char* name;
        const void* control;
    } controls[] = {
        {"imgLevel", time.TimeObj},
        {"imgLevel/txtGold", time.txtTime},
        {"imgLevel/imgCoin", time.imgTimeIcon},
        {"imgLevel/txtLV", time.txtLV},
        {"imgGold/txtGold", money.txtGold},
        {"imgGold/imgCoin", money.imgGold},
        {"imgDiamonds/txtGold", money.txtDiamonds},
        {"imgDiamonds/imgCoin", money.imgDiamond},
        {"imgBatter", combo.MainObj},
        {"imgIcon (2)", combo.Slider},
        {"imgBatter/txtGold", combo.ComboCount},
        {"txtGold (1)", combo.txtMul},
        {"animator", combo.animator},
        {"imgAgain", seting.TimeObj},
        {"restart button", seting.btnReGame},
    };
    for (const auto& c : controls) {
        EXPECT_NE(c.control, nullptr) << c.name;
    }
    ASSERT_NE(seting.TimeObj, nullptr);
    // The button sits on the same object that the proxy shows and hides, so hiding TimeObj takes
    // the tap target away too.
    EXPECT_EQ(seting.btnReGame, seting.TimeObj->GetComponent<platform::Button>());
    EXPECT_EQ(combo.animator->GetLayerIndex("Base"), 0);
}

TEST_F(TopWindowTest, TheClockComboAndRestartShowOnlyInALevel) {
    TopWindow& window = Open(true);
    const RestartButtonProxy& seting = *window.restartButtonProxy;
    struct Shown {
        bool clock, combo, restart;
        // The defaulted comparison lets one EXPECT_EQ check the three flags together.
        bool operator==(const Shown&) const = default;
    };
    // A lambda, so the flags are read afresh after each switch of layout.
    auto shown = [&] {
        return Shown{window.mainTimeProxy->TimeObj->ActiveSelf(),
                     window.mainComboProxy->MainObj->ActiveSelf(), seting.TimeObj->ActiveSelf()};
    };
    EXPECT_TRUE(window.inBattle);
    EXPECT_EQ(shown(), (Shown{true, true, true}));
    window.SwitchGameState(false);
    EXPECT_FALSE(window.inBattle);
    EXPECT_EQ(shown(), (Shown{false, false, false}));
    // ActiveInHierarchy also covers the parents: the text would fail here if a panel above it were
    // hidden with the level controls.
    EXPECT_TRUE(window.mainCurrentProxy->txtGold->gameObject().ActiveInHierarchy()) << "balances always show";
}

TEST_F(TopWindowTest, TheBalancesShowAtOpeningAndFollowTheWalletWhileOpen) {
    // Set before the window opens, so this text can come only from the refresh at opening; the
    // later changes test the listening. 1234 is shortened to "1.23K", while 99 and 250 are shown
    // in full.
    CurrencyMgr::Instance().SetGold(1234);
    TopWindow& window = Open(false);
    const MainCurrentProxy& money = *window.mainCurrentProxy;
    EXPECT_EQ(money.txtGold->GetText(), "1.23K");
    EXPECT_EQ(money.txtDiamonds->GetText(), "0");

    CurrencyMgr::Instance().SetGold(99);
    CurrencyMgr::Instance().SetDiamond(250);
    // No frame runs between the setters and these checks: the new balance has to reach the texts
    // inside the setter call.
    EXPECT_EQ(money.txtGold->GetText(), "99");
    EXPECT_EQ(money.txtDiamonds->GetText(), "250");

    WindowMgr::Instance().CloseWindow<TopWindow>();
    CurrencyMgr::Instance().SetDiamond(7);
    EXPECT_EQ(money.txtDiamonds->GetText(), "250") << "closed: it listens to nothing";
}

// The cases sit on both sides of the limit: 30 is still normal and 29 is already low. 185 seconds
// is 3 x 60 + 5, shown as "03:05" with both parts padded to two digits.
TEST_F(TopWindowTest, TheClockIsBlackFrom30SecondsAndRedAndPulsingBelow) {
    const struct {
        int seconds;
        const char* text;
        bool low;
    } cases[] = {
        {185, "03:05", false},
        {30, "00:30", false},
        {29, "00:29", true},
        {0, "00:00", true},
    };
    TopWindow& window = Open(true);
    const MainTimeProxy& time = *window.mainTimeProxy;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        window.SwitchGameState(true);  // back to scale 1 and black
        Clock().StartTimeCount(c.seconds);
        Frames(1);
        Clock().Update(false);  // the clock's own step lowers the acknowledged signal
        EXPECT_EQ(time.txtTime->GetText(), c.text);
        EXPECT_EQ(time.txtLV->GetText(), "LV.1");
        EXPECT_EQ(time.txtTime->Color(), c.low ? MainTimeProxy::kLowColor : MainTimeProxy::kNormalColor);
        if (c.low) {
            // One frame of pulsing is enough to lift the scale above 1, so the test needs no
            // particular point of the pulse.
            EXPECT_GT(time.txtTime->transform().LocalScale().x, 1.0f) << "pulsing";
        } else {
            // An exact comparison works because the switch above set the scale to 1 and no pulse
            // has touched it since.
            EXPECT_EQ(time.txtTime->transform().LocalScale().x, 1.0f);
        }
    }

    // Back to the menu: black again at scale 1.
    window.SwitchGameState(false);
    // The last case left the clock red and pulsing at 0 seconds, so this shows that leaving the
    // level clears both without a further frame.
    EXPECT_EQ(time.txtTime->Color(), MainTimeProxy::kNormalColor);
    EXPECT_EQ(time.txtTime->transform().LocalScale().x, 1.0f);
}

TEST_F(TopWindowTest, TheClockRefreshesOnItsSignalAndOnceASecondOnlyInALevel) {
    TopWindow& window = Open(true);
    const MainTimeProxy& time = *window.mainTimeProxy;
    // Starting the count raises the refresh signal, which is why the display reads "02:00" after
    // one frame although the once-a-second gate is shut.
    Clock().StartTimeCount(120);
    Frames(1);
    EXPECT_EQ(time.txtTime->GetText(), "02:00");
    EXPECT_TRUE(Clock().Signal.HasRefreshSignal) << "the signal was acknowledged";
    Clock().Update(false);

    // The clock itself goes from 120 to 119 here. The display keeps "02:00" until the gate opens,
    // and then shows "01:59" without any new signal.
    Clock().PerSecondUpdate();  // a clock second with the gate shut: no refresh
    Frames(1);
    EXPECT_EQ(time.txtTime->GetText(), "02:00");
    TimeUpdateGapMgr::Instance().timer = 1.0f;
    Frames(1);
    EXPECT_EQ(time.txtTime->GetText(), "01:59");

    window.SwitchGameState(false);
    // The added minute brings the clock from 119 to 179 seconds, so a display still running in the
    // menu would read "02:59".
    Clock().AddTime(60);
    Frames(2);
    EXPECT_EQ(time.txtTime->GetText(), "01:59") << "the menu does not run the clock display";
}

TEST_F(TopWindowTest, TheComboMeterShowsTheChainAndRateAndAnimatesWhenTheChainChanges) {
    TopWindow& window = Open(true);
    const MainComboProxy& combo = *window.mainComboProxy;
    // Before the first ReCalCombo the rate reads "X0"; after it, an empty chain reads "X1", as the
    // loop below checks.
    EXPECT_EQ(combo.ComboCount->GetText(), "Combo x0");
    EXPECT_EQ(combo.txtMul->GetText(), "X0");
    EXPECT_EQ(combo.Slider->FillAmount(), 0.0f) << "no window yet: an empty bar";

    const struct {
        int boxes;
        const char* chain;
        const char* rate;
    } cases[] = {{1, "Combo x1", "X1.5"}, {4, "Combo x4", "X2"}, {9, "Combo x9", "X2.5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.boxes);
        // The order matters: the chain is reset first, and the switch then copies the reset values
        // into the texts. The two checks that follow run without a frame in between.
        Combo().ReCalCombo();  // the start of an attempt, then the switch to level mode
        window.SwitchGameState(true);
        EXPECT_EQ(combo.ComboCount->GetText(), "Combo x0");
        EXPECT_EQ(combo.txtMul->GetText(), "X1");
        for (int i = 0; i < c.boxes; ++i) {
            Combo().ComboAdd();
        }
        Frames(1);
        EXPECT_EQ(combo.ComboCount->GetText(), c.chain);
        EXPECT_EQ(combo.txtMul->GetText(), c.rate);
        // The proxy remembers the chain length it last showed, which is how it can tell that the
        // chain has changed and the animations are due.
        EXPECT_EQ(combo.LoggedComboNum, c.boxes);
        // Layer 1 plays "Batter" and layer 0 plays "income": one change of the chain starts a
        // state on both layers.
        EXPECT_EQ(combo.animator->GetCurrentAnimatorStateInfo(1).name, "Batter");
        EXPECT_EQ(combo.animator->GetCurrentAnimatorStateInfo(0).name, "income");
        EXPECT_NEAR(combo.Slider->FillAmount(), Combo().ComboTime / Combo().MaxTime(), 1e-5f);
    }
    // The bar runs down with the chain's window.
    const float before = combo.Slider->FillAmount();
    // Update shortens the time left on the chain; the bar picks that up in the following frame, so
    // both steps are needed.
    Combo().Update();
    Frames(1);
    EXPECT_LT(combo.Slider->FillAmount(), before);
}

TEST_F(TopWindowTest, RestartWorksOnlyWhileTheLevelIsPlayed) {
    GameMgr::Instance().InitGameData();
    TopWindow& window = Open(true);
    // Measured once, while the button is shown, and used for both taps so that only the game state
    // differs between them.
    const glm::vec2 restart = CentreOf(*window.restartButtonProxy->btnReGame);

    GameStateMgr::Instance().curState = GameState::GameStartAnim;
    Tap(restart);
    EXPECT_EQ(regame.count, 0);

    GameStateMgr::Instance().curState = GameState::Battle;
    Tap(restart);
    EXPECT_EQ(regame.count, 0) << "the button only asks";
    EXPECT_EQ(ConfirmWindow::Asking(), ConfirmWindow::RestartQuestion);
    // The answer is given by calling the handler directly. The message and the state change must
    // both happen inside this call, since no frame runs before the checks.
    ConfirmWindow::Instance()->OnYesClick();
    EXPECT_EQ(regame.count, 1);
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::GameStartAnim) << "the level starts over";
}

}  // namespace
