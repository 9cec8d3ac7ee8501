// The level-start dialog from its real template: its controls, what each prop slot shows for its held
// count and selection, tapping a slot with none held, and starting the level with the chosen props.
#include "ui/StartWindow.hpp"

#include "LevelWindowFixture.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "ui/PropsWindow.hpp"

#include <map>
#include <ostream>
#include <string>

namespace {

using levelwindows::Held;
using levelwindows::IsOpen;
using levelwindows::SetHeld;

// Opens the level-start dialog with chosen held counts, taps its prop slots and checks the visible
// marks, the selection and what the start button takes into the level. Tapping a held prop toggles
// its selection; tapping one with none held selects it too and opens the props window, where it
// can be bought. The selection is stored in trigger and is separate from the tick, which also
// needs a held prop. Counts and level are set before the dialog is refreshed, since that is when
// the tests expect them to be shown.
class StartWindowTest : public levelwindows::LevelWindowFixture {
protected:
    // Calls Refresh itself after opening, so a level or held count set just before is on display
    // when the caller reads the controls.
    StartWindow& Open() {
        WindowMgr::Instance().OpenWindow<StartWindow>();
        StartWindow* window = StartWindow::Instance();
        EXPECT_NE(window, nullptr);
        window->Refresh();
        Frames(30);
        return *window;
    }
};

TEST_F(StartWindowTest, FindsEveryControlInItsTemplate) {
    StartWindow* window = StartWindow::Instance();
    ASSERT_NE(window, nullptr);
    EXPECT_NE(window->BtnStart, nullptr);
    EXPECT_NE(window->btnClose, nullptr);
    EXPECT_NE(window->txtLv, nullptr);
    for (PropType type : StartWindow::PropTypes) {
        SCOPED_TRACE(std::string(Name(type)));
        ASSERT_NE(window->buttons[type], nullptr);
        // Ties each map key to the object of the same name, so two slots swapped in the lookup
        // would be noticed.
        EXPECT_EQ(window->buttons[type]->gameObject().Name(), Name(type));
        EXPECT_NE(window->SelectObj[type], nullptr);
        EXPECT_NE(window->SelectTip[type], nullptr);
        EXPECT_NE(window->NoHasObj[type], nullptr);
        EXPECT_NE(window->txtHasNum[type], nullptr);
    }
}

TEST_F(StartWindowTest, TheTitleShowsTheCurrentLevel) {
    LocalSave::SetInt(GameDataMgr::CUR_LEVEL, 14);
    // Init loads the level from the save; without it the 14 written above would not reach the
    // title.
    GameDataMgr::Instance().Init();
    EXPECT_EQ(Open().txtLv->GetText(), "LEVEL.14");
}

// What a slot shows: held count n, then whether it is selected.
struct SlotCase {
    const char* name;
    int held;
    bool tapped;
    // Whether SelectObj is visible: in the cases this is so exactly when the held count is above
    // 0, and noneMark is the opposite. With a prop held, either the count or the tick shows, not
    // both.
    bool hasObj;
    bool noneMark;
    bool count;
    bool tick;
};

void PrintTo(const SlotCase& c, std::ostream* out) {
    *out << c.name;
}

class StartWindowSlotTest : public StartWindowTest, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(StartWindowSlotTest, ShowsTheCountTheTickOrTheNoneMark) {
    const SlotCase& c = GetParam();
    for (PropType type : StartWindow::PropTypes) {
        SetHeld(type, c.held);
    }
    StartWindow& window = Open();
    if (c.tapped) {
        TapControl(*window.buttons[PropType::Freeze]);
        // With none held, the tap has opened the props window, which is closed again without
        // buying. In the case with 3 held it was not opened, and the call changes nothing the test
        // checks.
        WindowMgr::Instance().CloseWindow<PropsWindow>();
        Frames(30);
    }
    const PropType type = PropType::Freeze;
    EXPECT_EQ(window.SelectObj[type]->ActiveInHierarchy(), c.hasObj);
    EXPECT_EQ(window.NoHasObj[type]->ActiveInHierarchy(), c.noneMark);
    EXPECT_EQ(window.txtHasNum[type]->gameObject().ActiveInHierarchy(), c.count);
    EXPECT_EQ(window.SelectTip[type]->gameObject().ActiveInHierarchy(), c.tick);
    // The text matters only while it is visible, so a count of 0 or -2 is not compared.
    if (c.count) {
        EXPECT_EQ(window.txtHasNum[type]->GetText(), std::to_string(c.held));
    }
    // The selection follows the tap even with none held, although no tick is shown then.
    EXPECT_EQ(window.trigger[type].IsSelect(), c.tapped);
}

INSTANTIATE_TEST_SUITE_P(Slots, StartWindowSlotTest,
                         ::testing::Values(SlotCase{"NoneHeld", 0, false, false, true, false, false},
                                           SlotCase{"Held", 3, false, true, false, true, false},
                                           SlotCase{"HeldAndChosen", 3, true, true, false, false, true},
                                           // Tapped with none held: offered, and marked for the level.
                                           SlotCase{"NoneHeldTapped", 0, true, false, true, false, false},
                                           // A broken stock below zero counts as none.
                                           SlotCase{"NegativeStock", -2, false, false, true, false, false}),
                         [](const ::testing::TestParamInfo<SlotCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(StartWindowTest, TappingAHeldPropTwiceUnselectsIt) {
    // One held prop is enough for the tap to toggle the selection instead of offering a purchase.
    SetHeld(PropType::Reorder, 1);
    StartWindow& window = Open();
    TapControl(*window.buttons[PropType::Reorder]);
    EXPECT_TRUE(window.trigger[PropType::Reorder].IsSelect());
    TapControl(*window.buttons[PropType::Reorder]);
    EXPECT_FALSE(window.trigger[PropType::Reorder].IsSelect());
    EXPECT_TRUE(window.txtHasNum[PropType::Reorder]->gameObject().ActiveInHierarchy());
    EXPECT_FALSE(IsOpen("PropsWindow"));
}

TEST_F(StartWindowTest, APropBoughtFromTheDialogIsHeldAndTicked) {
    SetHeld(PropType::Prompt, 0);
    CurrencyMgr::Instance().SetDiamond(1000);
    StartWindow& window = Open();
    // This tap does two things: it selects the slot and opens the offer for the same prop. That is
    // why the purchase below makes the tick appear without a second tap.
    TapControl(*window.buttons[PropType::Prompt]);
    ASSERT_TRUE(IsOpen("PropsWindow"));
    PropsWindow* props = PropsWindow::Instance();
    EXPECT_EQ(props->propType, PropType::Prompt);
    Frames(30);

    TapControl(*props->btnSpendDiamond);
    EXPECT_FALSE(IsOpen("PropsWindow"));
    EXPECT_TRUE(IsOpen("StartWindow"));
    EXPECT_EQ(Held(PropType::Prompt), 1);
    // 1000 minus the price of 700.
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Diamond(), 300.0);
    EXPECT_TRUE(window.SelectTip[PropType::Prompt]->gameObject().ActiveInHierarchy()) << "bought: ticked";
    EXPECT_FALSE(window.txtHasNum[PropType::Prompt]->gameObject().ActiveInHierarchy());
}

TEST_F(StartWindowTest, EveryOpeningClearsTheSelection) {
    SetHeld(PropType::Freeze, 2);
    StartWindow& window = Open();
    TapControl(*window.buttons[PropType::Freeze]);
    ASSERT_TRUE(window.trigger[PropType::Freeze].IsSelect());
    TapControl(*window.btnClose);
    EXPECT_FALSE(IsOpen("StartWindow"));
    Frames(30);
    // The returned reference is not needed, as window still refers to the same dialog. The held
    // count of 2 lets the number reappear once the selection is cleared.
    Open();
    EXPECT_FALSE(window.trigger[PropType::Freeze].IsSelect());
    EXPECT_TRUE(window.txtHasNum[PropType::Freeze]->gameObject().ActiveInHierarchy());
}

// On the started game: the start button begins the level with the props chosen and still held.
class StartWindowFlowTest : public levelwindows::StartedGameFixture {};

TEST_F(StartWindowFlowTest, StartTakesOneOfEachChosenHeldPropIntoTheLevel) {
    SetHeld(PropType::Freeze, 2);
    SetHeld(PropType::Prompt, 1);
    SetHeld(PropType::Reorder, 4);
    WindowMgr::Instance().OpenWindow<StartWindow>();
    StartWindow& window = *StartWindow::Instance();
    window.Refresh();
    Frames(4);
    Tap(*window.buttons[PropType::Freeze]);
    Tap(*window.buttons[PropType::Prompt]);
    // The hint's count drops to 0 after it was chosen: it is not taken.
    SetHeld(PropType::Prompt, 0);

    Tap(*window.BtnStart);
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::GameStartAnim);
    EXPECT_FALSE(window.hasOpen);
    // Freeze was chosen and held, Prompt was chosen but has run out, and Reorder is held but was
    // not chosen. Map equality also requires the entries with 0 to be present.
    std::map<PropType, int> expected = {{PropType::Freeze, 1}, {PropType::Prompt, 0}, {PropType::Reorder, 0}};
    EXPECT_EQ(GameMgr::Instance().propNum, expected);
    // One of the two was taken into the level; the 4 of the unchosen Reorder stay untouched.
    EXPECT_EQ(Held(PropType::Freeze), 1);
    EXPECT_EQ(Held(PropType::Prompt), 0);
    EXPECT_EQ(Held(PropType::Reorder), 4);
    // The start animation state comes first and gives way to the battle within these frames.
    Frames(9);
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Battle);
}

}  // namespace
