// The props window from its real template: the offer of each prop, the buy button's state against the
// diamonds held, the advert when none is ready, and where a bought prop goes (the stock, or the running
// level where it is used at once).
#include "ui/PropsWindow.hpp"

#include "LevelWindowFixture.hpp"
#include "frame/ButtonMgr.hpp"
#include "frame/Send.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "ui/KoMsgTipWindow.hpp"
#include "ui/main/MainSkillProxy.hpp"
#include "ui/main/MainWindow.hpp"

#include <ostream>
#include <string>
#include <vector>

namespace {

using levelwindows::Held;
using levelwindows::IsOpen;
using levelwindows::SetHeld;

// Opens the props window for one prop with a set amount of diamonds, taps its buttons and checks
// what was paid and where the prop went. A purchase costs 700 diamonds; outside a level it raises
// the held count, during a battle it raises the level's own count and starts the use. Diamonds,
// held counts and game state live in shared managers, so a test sets those it depends on before it
// opens the window.
class PropsWindowTest : public levelwindows::LevelWindowFixture {
protected:
    // The diamonds are set before the opening, so the buy button is judged against the new amount
    // from the start. The frames run before the caller taps anything.
    PropsWindow& Offer(PropType type, double diamonds) {
        CurrencyMgr::Instance().SetDiamond(diamonds);
        PropsWindow::Open(type);
        PropsWindow* window = PropsWindow::Instance();
        EXPECT_NE(window, nullptr);
        Frames(30);
        return *window;
    }
};

struct OfferCase {
    PropType type;
    const char* desc;
};

// GoogleTest finds this overload through the parameter's namespace and uses it in failure
// messages, which would otherwise show the raw bytes of the struct.
void PrintTo(const OfferCase& c, std::ostream* out) {
    *out << Name(c.type);
}

// The base is already a fixture, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class PropsWindowOfferTest : public PropsWindowTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(PropsWindowOfferTest, ShowsTheNameTheTextAndOnlyTheImageOfTheProp) {
    PropsWindow& window = Offer(GetParam().type, 0.0);
    ASSERT_NE(window.txtTitle, nullptr);
    ASSERT_NE(window.txtDesc, nullptr);
    EXPECT_EQ(window.txtTitle->GetText(), Name(GetParam().type));
    EXPECT_EQ(window.txtDesc->GetText(), GetParam().desc);
    // Goes through the images of all props, so one that stays visible beside the right one fails
    // as well.
    for (PropType type : kAllPropTypes) {
        ASSERT_NE(window.imgs[type], nullptr) << Name(type);
        EXPECT_EQ(window.imgs[type]->gameObject().ActiveInHierarchy(), type == GetParam().type) << Name(type);
    }
}

INSTANTIATE_TEST_SUITE_P(Props, PropsWindowOfferTest,
                         ::testing::Values(OfferCase{PropType::Prompt, "Pack it once"},
                                           OfferCase{PropType::Freeze, "Freeze time 10 seconds!"},
                                           OfferCase{PropType::Reorder, "Restart the fruit order!"}),
                         [](const ::testing::TestParamInfo<OfferCase>& param) {
                             // The name becomes part of the test's name, so it has to be unique
                             // and made of letters, digits or underscores.
                             return std::string(Name(param.param.type));
                         });

TEST_F(PropsWindowTest, TheBuyButtonNeedsThePriceInDiamondsAndTheAdvertButtonDoesNot) {
    // 699 is one short, 700 is exactly the price and must already be enough, and 5000 is well
    // above it.
    for (double diamonds : {699.0, 700.0, 5000.0}) {
        SCOPED_TRACE(diamonds);
        PropsWindow& window = Offer(PropType::Freeze, diamonds);
        ASSERT_NE(window.btnSpendDiamond, nullptr);
        ASSERT_NE(window.btnSeeAD, nullptr);
        EXPECT_EQ(window.btnSpendDiamond->Interactable(), diamonds >= 700.0);
        EXPECT_TRUE(window.btnSeeAD->Interactable());
        WindowMgr::Instance().CloseWindow<PropsWindow>();
        Frames(30);
    }
}

TEST_F(PropsWindowTest, ADisabledBuyButtonTakesNothingLooksGreyAndSaysWhy) {
    SetHeld(PropType::Freeze, 0);
    PropsWindow& window = Offer(PropType::Freeze, 699.0);
    // Read again further down after the window was closed and reopened, so the test relies on the
    // button keeping its image object.
    auto* image = window.btnSpendDiamond->gameObject().GetComponent<platform::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->SpriteName(), ButtonMgr::DisableSprite);
    // The tap on the disabled button still has an effect: it opens the tip, while diamonds, stock
    // and window stay as they were.
    TapControl(*window.btnSpendDiamond);
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Diamond(), 699.0);
    EXPECT_EQ(Held(PropType::Freeze), 0);
    EXPECT_TRUE(IsOpen("PropsWindow"));
    KoMsgTipWindow* tip = KoMsgTipWindow::Instance();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->hasOpen);
    EXPECT_EQ(tip->txtTitle->GetText(), PropsWindow::NotEnoughTip);

    // With the price in hand the same button buys, green again, and says nothing.
    WindowMgr::Instance().CloseWindow<PropsWindow>();
    // The tip has to be closed here, or the last check could not tell an old tip from one opened
    // by the successful purchase.
    WindowMgr::Instance().CloseWindow<KoMsgTipWindow>();
    Frames(30);
    PropsWindow& again = Offer(PropType::Freeze, 700.0);
    EXPECT_EQ(image->SpriteName(), "Builtin/button_green");
    TapControl(*again.btnSpendDiamond);
    EXPECT_EQ(Held(PropType::Freeze), 1);
    EXPECT_FALSE(tip->hasOpen);
}

TEST_F(PropsWindowTest, WithNoAdvertReadyTheAdvertButtonGrantsNothingAndSaysSo) {
    // Starts from a known stock of zero, so a prop granted without an advert would show as 1.
    SetHeld(PropType::Reorder, 0);
    PropsWindow& window = Offer(PropType::Reorder, 0.0);
    TapControl(*window.btnSeeAD);
    EXPECT_TRUE(AdNotReadyTipShown());
    EXPECT_EQ(Held(PropType::Reorder), 0);
    EXPECT_TRUE(IsOpen("PropsWindow"));
}

TEST_F(PropsWindowTest, TheCloseButtonClosesIt) {
    PropsWindow& window = Offer(PropType::Prompt, 0.0);
    TapControl(*window.btnClose);
    EXPECT_FALSE(IsOpen("PropsWindow"));
}

// Counts the UseProp messages.
class UsePropRecorder {
public:
    // any_cast throws when the first entry holds another type, so a message with a wrong payload
    // cannot pass unnoticed.
    void OnUseProp(BroadcastPayload& objs) { used.push_back(std::any_cast<PropType>(objs.at(0))); }
    std::vector<PropType> used;
};

TEST_F(PropsWindowTest, BoughtDuringALevelThePropGoesIntoTheLevelAndIsUsedAtOnce) {
    UsePropRecorder recorder;
    Send::RegisterMsg(SendType::UseProp, BroadcastCallBack(&recorder, &UsePropRecorder::OnUseProp));
    SetHeld(PropType::Freeze, 0);
    // The level starts with none of the props, so the 1 seen in the prop bar later can only come
    // from the purchase.
    GameMgr::Instance().propNum = {{PropType::Freeze, 0}, {PropType::Prompt, 0}, {PropType::Reorder, 0}};
    GameStateMgr::Instance().curState = GameState::Battle;
    WindowMgr::Instance().OpenWindow<MainWindow>();
    MainWindow& main = *MainWindow::Instance();
    main.SwitchGameState(true);

    PropsWindow& window = Offer(PropType::Freeze, 800.0);
    TapControl(*window.btnSpendDiamond);
    EXPECT_FALSE(IsOpen("PropsWindow"));
    // 800 held minus the price of 700.
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Diamond(), 100.0);
    EXPECT_EQ(Held(PropType::Freeze), 0) << "not the held stock";
    MainSkillProxy::skillItem* item = main.mainSkillProxy->Item(PropType::Freeze);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->logNum, 1) << "the prop bar was refreshed";
    EXPECT_TRUE(item->InDelay) << "and the use is playing";
    Frames(70);
    // Comparing the whole list also catches a message sent twice. It is checked after 70 frames
    // because the use is still playing right after the tap.
    EXPECT_EQ(recorder.used, std::vector<PropType>{PropType::Freeze});
    // The recorder is a local object, so its callback must be removed before it goes out of scope;
    // the same object and method identify it.
    Send::UnregisterMsg(SendType::UseProp, BroadcastCallBack(&recorder, &UsePropRecorder::OnUseProp));
}

}  // namespace
