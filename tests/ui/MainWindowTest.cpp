// The main window from its real template: its controls, the menu and level layouts with the start panel's
// slide, the chest progress, the prop buttons tapped through the event system, and the freeze overlay.
#include "ui/main/MainWindow.hpp"

#include "GameWindowModels.hpp"
#include "WindowFixture.hpp"
#include "economy/ChestMgr.hpp"
#include "economy/CurrencyMgr.hpp"
#include "frame/GameStateMgr.hpp"
#include "frame/Send.hpp"
#include "frame/TimeUpdateGapMgr.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/core/Log.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "puzzle/GameDataMgr.hpp"
#include "puzzle/GameMgr.hpp"
#include "puzzle/TimeCTR.hpp"
#include "scene/MainSceneEffectProxy.hpp"
#include "tables/RefDataMgr.hpp"
#include "ui/LevelWindowComponents.hpp"
#include "ui/PropsWindow.hpp"
#include "ui/main/MainChestProxy.hpp"
#include "ui/main/MainSkillProxy.hpp"
#include "ui/main/MainStartProxy.hpp"
#include "ui/main/MainWindowComponents.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Item = MainSkillProxy::skillItem;

// Counts the UseProp messages (the prop each one named).
class UsePropRecorder {
public:
    // The cast needs the first payload entry to hold exactly a PropType; any other type throws
    // std::bad_any_cast and fails the test.
    void OnUseProp(BroadcastPayload& objs) { used.push_back(std::any_cast<PropType>(objs.at(0))); }
    // Keeps order and duplicates, so comparing it with a one-element list also proves that a prop
    // was used only once.
    std::vector<PropType> used;
};

class MainWindowTest : public windowtest::WindowFixture {
protected:
    // Members are built after the WindowFixture base and before the constructor body, so the
    // tables and models are ready when the body initialises the chest manager. They are released
    // only after the destructor body has run.
    windowtest::GameWindowModels models;

    MainWindowTest() {
        ChestMgr::Instance().Init();
        GameStateMgr::Instance().curState = GameState::Main;
        Send::RegisterMsg(SendType::UseProp, BroadcastCallBack(&recorder, &UsePropRecorder::OnUseProp));
    }
    // Message registrations and the game state outlive a single test. The recorder has to be taken
    // out while it still exists, since a later UseProp would otherwise call into a destroyed
    // object. The callback is built again from the same object and method as at registration.
    ~MainWindowTest() override {
        Send::UnregisterMsg(SendType::UseProp, BroadcastCallBack(&recorder, &UsePropRecorder::OnUseProp));
        GameStateMgr::Instance().curState = GameState::None;
    }

    // The window opened in a mode, as the state machine does it.
    MainWindow& Open(bool isGame) {
        WindowMgr::Instance().OpenWindow<MainWindow>();
        MainWindow* window = MainWindow::Instance();
        // Not an ASSERT, because GoogleTest's fatal assertions work only in functions that return
        // void.
        EXPECT_NE(window, nullptr);
        window->SwitchGameState(isGame);
        Frames(1);
        return *window;
    }
    // A running level holding these prop counts, with the prop bar shown.
    MainWindow& OpenInLevel(int freeze, int prompt, int reorder) {
        // Replaces all the counts at once, before the window opens, so the badges start from these
        // numbers.
        GameMgr::Instance().propNum = {
            {PropType::Freeze, freeze}, {PropType::Prompt, prompt}, {PropType::Reorder, reorder}};
        // Props react only while the state is Battle; a test for another state changes it after
        // this call.
        GameStateMgr::Instance().curState = GameState::Battle;
        return Open(true);
    }
    // Gives the point a player would touch. Taps go through the event system, so a control that is
    // covered or inactive at this point does not get them, unlike a direct call of its click
    // handler.
    static glm::vec2 CentreOf(const platform::Component& control) {
        platform::UiRect screen;
        auto* rect = control.gameObject().GetComponent<platform::RectTransform>();
        EXPECT_TRUE(rect != nullptr && rect->GetScreenRect(screen)) << control.gameObject().Name();
        return screen.Center();
    }
    void TapItem(const Item& item) { Tap(CentreOf(*item.button)); }
    static bool IsOpen(std::string_view name) {
        const std::vector<std::string>& open = WindowMgr::Instance().openList;
        return std::find(open.begin(), open.end(), name) != open.end();
    }
    // The freeze overlay plays on the animator layer with index 2; the other layers say nothing
    // about it.
    static std::string_view IceState(const MainWindow& window) {
        return window.mainSceneEffectProxy->IceAnimator->GetCurrentAnimatorStateInfo(2).name;
    }

    UsePropRecorder recorder;
};

TEST_F(MainWindowTest, EveryProxyFindsItsControlsInTheTemplate) {
    MainWindow* window = MainWindow::Instance();
    ASSERT_NE(window, nullptr);
    const MainStartProxy& start = *window->mainStartProxy;
    const MainChestProxy& chest = *window->mainChestProxy;
    const MainSkillProxy& skill = *window->mainSkillProxy;
    // Pointers of different types share one table as const void*, so a missing control is reported
    // by its name and the remaining ones are still checked.
    const struct {
        const char* name;
        const void* control;
    } controls[] = {
        {"StartBottom", start.MainObj},
        {"StartBottom rect", start.rect},
        {"Ranking", start.btnRank},
        {"Start", start.btnStart},
        {"txtLV", start.txtLV},
        {"treasure chest", chest.btnChest},
        {"txtGold", chest.txtNum},
        {"imgIcon (2)", chest.imgProcess},
        {"Tip", chest.Tip},
        {"Tip/Text", chest.txtTip},
        {"imgBG", chest.light},
        {"MainBottom", skill.MainSkill},
        {"Freeze", skill.btnFreeze.get()},
        {"Prompt", skill.btnPrompt.get()},
        {"Reorder", skill.btnReorder.get()},
        {"overlay", window->mainSceneEffectProxy->image},
        {"animator", window->mainSceneEffectProxy->IceAnimator},
    };
    for (const auto& c : controls) {
        EXPECT_NE(c.control, nullptr) << c.name;
    }
    for (PropType type : kAllPropTypes) {
        SCOPED_TRACE(Name(type));
        const Item* item = skill.Item(type);
        // Fatal, as the checks that follow read through the item.
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->propType, type);
        // Each button's object carries the name of its prop type, which catches two buttons bound
        // the wrong way round.
        EXPECT_EQ(item->button->gameObject().Name(), Name(type));
        EXPECT_NE(item->HasOneObj, nullptr);
        EXPECT_NE(item->HasNum, nullptr);
        ASSERT_NE(item->BigIcon, nullptr);
        EXPECT_FALSE(item->BigIcon->gameObject().ActiveSelf()) << "hidden at creation";
    }
    EXPECT_GE(window->mainSceneEffectProxy->IceAnimator->LayerCount(), 3) << "the overlay plays on layer 2";
}

TEST_F(MainWindowTest, TheStartPanelSlidesDownForALevelAndBackUpOnlyWhenTheModeChanges) {
    MainWindow& window = Open(false);
    MainStartProxy& start = *window.mainStartProxy;
    const glm::vec2 shown = start.ShowPos;
    // Hidden means 300 units below the shown position, so the panel moves at 300 units per second
    // during its one-second slide.
    EXPECT_EQ(start.hiddenPos, shown + glm::vec2(0.0f, -300.0f));
    EXPECT_FALSE(start.inAnim) << "the menu at start: the panel is already up";
    EXPECT_FALSE(window.mainSkillProxy->MainSkill->ActiveSelf());
    EXPECT_EQ(start.txtLV->GetText(), "LEVEL.1");

    window.SwitchGameState(true);
    EXPECT_TRUE(window.inBattle);
    EXPECT_TRUE(window.mainSkillProxy->MainSkill->ActiveSelf());
    Frames(30);  // half a second
    // Half the time is half the way: 0.5 s at 300 units per second gives 150. The tolerance of one
    // unit allows for the frame steps.
    EXPECT_NEAR(start.rect->AnchoredPosition().y, shown.y - 150.0f, 1.0f) << "linear in one second";
    // 30 + 32 makes 62 frames, two more than the 60 of a full second, so rounding in the summed
    // frame times cannot leave the slide unfinished. The end position is then compared exactly.
    Frames(32);
    EXPECT_FALSE(start.inAnim);
    EXPECT_EQ(start.rect->AnchoredPosition(), start.hiddenPos);

    // The level-start animation and then the level: the second switch does not slide again.
    window.SwitchGameState(true);
    // The mode was already "in battle", so the call must leave the panel where it is. Starting the
    // slide again would make it jump up and come down a second time.
    EXPECT_FALSE(start.inAnim);
    // Closing and reopening keeps the mode, so the panel stays down.
    WindowMgr::Instance().CloseWindow<MainWindow>();
    Frames(1);
    Open(true);
    EXPECT_FALSE(start.inAnim);
    EXPECT_EQ(start.rect->AnchoredPosition(), start.hiddenPos);

    window.SwitchGameState(false);
    EXPECT_FALSE(window.mainSkillProxy->MainSkill->ActiveSelf());
    Frames(62);
    EXPECT_EQ(start.rect->AnchoredPosition(), shown);
}

TEST_F(MainWindowTest, TheChestShowsCoinsCappedAtItsPriceAndItsBadgeOnlyWhenItCanOpen) {
    // The shown coins and the fill stop at the price, the number of chances does not: 800 / 5000
    // fills 0.16, and 12000 still reads "5K/5K" but contains two whole prices of 5000, so the
    // badge says 2.
    const struct {
        double gold;
        const char* text;
        float fill;
        bool canOpen;
        const char* chances;
    } cases[] = {
        {0, "0/5K", 0.0f, false, ""},
        {800, "800/5K", 0.16f, false, ""},
        {5000, "5K/5K", 1.0f, true, "1"},
        {12000, "5K/5K", 1.0f, true, "2"},
    };
    MainWindow& window = Open(false);
    const MainChestProxy& chest = *window.mainChestProxy;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gold);
        CurrencyMgr::Instance().SetGold(c.gold);  // GoldChange refreshes the open window
        EXPECT_EQ(chest.txtNum->GetText(), c.text);
        EXPECT_NEAR(chest.imgProcess->FillAmount(), c.fill, 1e-4f);
        EXPECT_EQ(chest.Tip->ActiveSelf(), c.canOpen);
        EXPECT_EQ(chest.light->ActiveSelf(), c.canOpen);
        // The badge text matters only while the badge is visible; the empty strings in the table
        // are never compared.
        if (c.canOpen) {
            EXPECT_EQ(chest.txtTip->GetText(), c.chances);
        }
    }

    // Closed, it listens to nothing; reopened, it refreshes before it shows.
    WindowMgr::Instance().CloseWindow<MainWindow>();
    CurrencyMgr::Instance().SetGold(300);
    // This is still the text of the last case, 12000 coins. The closed window has not followed the
    // change to 300.
    EXPECT_EQ(chest.txtNum->GetText(), "5K/5K");
    Open(false);
    EXPECT_EQ(chest.txtNum->GetText(), "300/5K");
    EXPECT_FALSE(chest.Tip->ActiveSelf());
}

TEST_F(MainWindowTest, TheChestOpensTheChestWindowWhenItCanAndThePreviewOtherwise) {
    MainWindow& window = Open(false);
    // The starting coins do not reach the price of the first chest, so this tap leads to the
    // preview.
    Tap(CentreOf(*window.mainChestProxy->btnChest));
    EXPECT_TRUE(IsOpen("PreviewWindow"));
    EXPECT_FALSE(IsOpen("GoldItemWindow"));
    // The preview has to be gone before the next tap, which would otherwise meet the window in
    // front instead of the chest button.
    WindowMgr::Instance().CloseWindow("PreviewWindow");
    Frames(30);

    // 6000 covers the price of 5000, so the same button now leads to the other window.
    CurrencyMgr::Instance().SetGold(6000);
    Tap(CentreOf(*window.mainChestProxy->btnChest));
    EXPECT_TRUE(IsOpen("GoldItemWindow"));
}

TEST_F(MainWindowTest, StartOpensTheLevelStartWindowAndRankingTheRankingWindow) {
    MainWindow& window = Open(false);
    Tap(CentreOf(*window.mainStartProxy->btnRank));
    // Compares the whole list, so it also proves that the main window stays open beneath and that
    // nothing else was opened.
    EXPECT_EQ(WindowMgr::Instance().openList, (std::vector<std::string>{"MainWindow", "RankingWindow"}));
    WindowMgr::Instance().CloseWindow("RankingWindow");
    Frames(30);
    Tap(CentreOf(*window.mainStartProxy->btnStart));
    EXPECT_TRUE(IsOpen("StartWindow"));
}

TEST_F(MainWindowTest, PropBadgesShowTheLevelCountsAndFollowTheirChanges) {
    // The arguments are freeze, prompt, reorder, in that order: one freeze, no prompt, three
    // reorders.
    MainWindow& window = OpenInLevel(1, 0, 3);
    const MainSkillProxy& skill = *window.mainSkillProxy;
    EXPECT_TRUE(skill.btnFreeze->HasOneObj->ActiveSelf());
    EXPECT_EQ(skill.btnFreeze->HasNum->GetText(), "1");
    EXPECT_FALSE(skill.btnPrompt->HasOneObj->ActiveSelf()) << "none left: no badge";
    EXPECT_EQ(skill.btnReorder->HasNum->GetText(), "3");
    EXPECT_EQ(skill.btnReorder->logNum, 3);

    GameMgr::Instance().propNum[PropType::Prompt] = 2;
    // Changing the count and announcing it are two separate steps. The message names the prop
    // whose badge has to be refreshed, and here a badge hidden at 0 comes back with the new count.
    Send::SendMsg(SendType::PropNumChange, {PropType::Prompt});
    EXPECT_TRUE(skill.btnPrompt->HasOneObj->ActiveSelf());
    EXPECT_EQ(skill.btnPrompt->HasNum->GetText(), "2");
}

TEST_F(MainWindowTest, ATapPlaysTheBigIconForASecondThenUsesThePropOnce) {
    MainWindow& window = OpenInLevel(1, 0, 0);
    const Item& freeze = *window.mainSkillProxy->btnFreeze;
    // The tap only starts the delay; the prop is used when the delay ends, not at the touch.
    TapItem(freeze);
    EXPECT_TRUE(freeze.InDelay);
    EXPECT_TRUE(freeze.BigIcon->gameObject().ActiveSelf());
    Frames(20);
    TapItem(freeze);  // within the delay: ignored
    EXPECT_TRUE(recorder.used.empty());
    // 20 + 40 frames complete the second that began with the first tap. Had the second tap
    // restarted the delay, only about 40 of its 60 frames would have passed and nothing would be
    // recorded yet.
    Frames(40);
    EXPECT_EQ(recorder.used, std::vector<PropType>{PropType::Freeze});
    EXPECT_FALSE(freeze.InDelay);
    EXPECT_FALSE(freeze.BigIcon->gameObject().ActiveSelf());

    // The rules took the prop: the badge went with it and the freeze overlay came on.
    EXPECT_EQ(GameMgr::Instance().propNum[PropType::Freeze], 0);
    EXPECT_FALSE(freeze.HasOneObj->ActiveSelf());
    // The freeze clock is already set when the recorder has its entry, so the game rules answer
    // the same UseProp message without a further step from the window.
    EXPECT_EQ(GameMgr::Instance().timeCTR->freezeTimer, 10);
    EXPECT_EQ(IceState(window), "ice");
}

TEST_F(MainWindowTest, APropWithNoneLeftOpensThePropsWindowAndUsesNothing) {
    MainWindow& window = OpenInLevel(0, 0, 0);
    TapItem(*window.mainSkillProxy->btnPrompt);
    EXPECT_TRUE(IsOpen("PropsWindow"));
    ASSERT_NE(PropsWindow::Instance(), nullptr);
    // The props window must know which prop was tapped, since that is the one it offers.
    EXPECT_EQ(PropsWindow::Instance()->propType, PropType::Prompt);
    EXPECT_FALSE(window.mainSkillProxy->btnPrompt->InDelay);
    // Longer than the one-second delay, so a use that was wrongly started would have been recorded
    // by now.
    Frames(70);
    EXPECT_TRUE(recorder.used.empty());
}

TEST_F(MainWindowTest, PropTapsOutsideARunningLevelAreIgnored) {
    for (GameState state : {GameState::GameStartAnim, GameState::Main, GameState::GameOver}) {
        SCOPED_TRACE(GameStateName(state));
        MainWindow& window = OpenInLevel(2, 0, 0);
        // Has to follow OpenInLevel, which sets the state to Battle. The window thus looks exactly
        // as in a running level, and only the state can make it refuse.
        GameStateMgr::Instance().curState = state;
        const Item& freeze = *window.mainSkillProxy->btnFreeze;
        TapItem(freeze);
        // Covers the direct call as well as the tap. Prompt has a count of 0, the case in which a
        // tap during a level opens the props window, so the check below shows that this way is
        // closed too.
        window.mainSkillProxy->UseProp(PropType::Prompt);
        EXPECT_FALSE(freeze.InDelay);
        EXPECT_FALSE(freeze.BigIcon->gameObject().ActiveSelf());
        EXPECT_FALSE(IsOpen("PropsWindow"));
        Frames(70);
        EXPECT_TRUE(recorder.used.empty());
    }
}

TEST_F(MainWindowTest, ARestartDuringTheDelayCancelsTheUseAndTheIconStillHides) {
    MainWindow& window = OpenInLevel(0, 0, 1);
    const Item& reorder = *window.mainSkillProxy->btnReorder;
    // Starts the same delay as a tap, without the event system.
    window.mainSkillProxy->UseProp(PropType::Reorder);  // as the props window does after a purchase
    EXPECT_TRUE(reorder.InDelay);
    Frames(30);
    Send::SendMsg(SendType::ReGame);
    // Cleared while the message is being sent, before another frame runs, so the pending use
    // cannot slip in between.
    EXPECT_FALSE(reorder.InDelay);
    EXPECT_TRUE(reorder.BigIcon->gameObject().ActiveSelf()) << "it plays out its second";
    // 30 + 40 frames pass the icon's full second. The icon must be hidden by then although the use
    // that started with it was cancelled.
    Frames(40);
    EXPECT_FALSE(reorder.BigIcon->gameObject().ActiveSelf());
    EXPECT_TRUE(recorder.used.empty());
    // The count drops when a prop is used, not when its delay starts, so a cancelled use costs
    // nothing.
    EXPECT_EQ(GameMgr::Instance().propNum[PropType::Reorder], 1);
}

TEST_F(MainWindowTest, TheFreezeOverlayFollowsTheClockAndEveryModeSwitchClearsIt) {
    MainWindow& window = Open(true);
    const MainSceneEffectProxy& effect = *window.mainSceneEffectProxy;
    EXPECT_EQ(IceState(window), "NoIce");
    // Leaves out alpha, which is checked by itself further down; the tint is the overlay's fixed
    // colour for each state.
    auto rgb = [&] { return glm::vec3(effect.image->Color()); };
    // The message is sent by hand, so the overlay is tested without a running level clock. The
    // animator state and the tint must change at once, with no frame in between.
    Send::SendMsg(SendType::TimeFreezeChange, {true});
    EXPECT_EQ(IceState(window), "ice");
    EXPECT_EQ(rgb(), glm::vec3(effect.iceColor));
    Frames(30);
    EXPECT_GT(effect.image->Color().a, 0.0f) << "the ice shows";
    Send::SendMsg(SendType::TimeFreezeChange, {false});
    EXPECT_EQ(IceState(window), "NoIce");
    EXPECT_EQ(rgb(), glm::vec3(effect.NotimeColor));

    // Freezes again so that the mode switch has something to clear. No message ends this freeze:
    // the overlay has to go because of the switch alone, or the ice would stay over the menu.
    Send::SendMsg(SendType::TimeFreezeChange, {true});
    window.SwitchGameState(false);
    EXPECT_EQ(IceState(window), "NoIce");
    Frames(5);
    EXPECT_FLOAT_EQ(effect.image->Color().a, 0.0f) << "no ice shows in the menu";
}

}  // namespace
