// The chest windows from their real templates: opening the reward window opens a chest and shows its
// three prop counts (a count of 0 hidden); the preview shows the progress towards the price.
#include "ui/GoldItemWindow.hpp"

#include "LevelWindowFixture.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "ui/PreviewWindow.hpp"

#include <ostream>
#include <string>

namespace {

using levelwindows::Held;
using levelwindows::IsOpen;
using levelwindows::SetHeld;

class GoldItemWindowTest : public levelwindows::LevelWindowFixture {
protected:
    // Needs the control and all its parents active, and treats a missing control as not shown. The
    // ActiveSelf checks elsewhere look at the label's own switch only.
    static bool Shown(const platform::Component* control) {
        return control != nullptr && control->gameObject().ActiveInHierarchy();
    }
};

TEST_F(GoldItemWindowTest, FindsEveryControlInItsTemplate) {
    // The instance exists before anything opened the window, so its controls can be checked
    // without showing it.
    GoldItemWindow* window = GoldItemWindow::Instance();
    ASSERT_NE(window, nullptr);
    EXPECT_NE(window->btnGet, nullptr);
    EXPECT_NE(window->txtButton, nullptr);
    EXPECT_NE(window->RewardObj, nullptr);
    EXPECT_NE(window->txtFreeze, nullptr);
    EXPECT_NE(window->txtTime, nullptr);
    EXPECT_NE(window->txtPrompt, nullptr);
    PreviewWindow* preview = PreviewWindow::Instance();
    ASSERT_NE(preview, nullptr);
    EXPECT_NE(preview->btnClose, nullptr);
    // Text and slider are fatal checks because their object names are read right after.
    ASSERT_NE(preview->text, nullptr);
    ASSERT_NE(preview->slider, nullptr);
    EXPECT_EQ(preview->text->gameObject().Name(), "txtGold");
    EXPECT_EQ(preview->slider->gameObject().Name(), "imgIcon (2)");
}

TEST_F(GoldItemWindowTest, OpeningItOpensOneChestAndShowsWhatItGave) {
    // With every stock at 0, the counts held after the opening are exactly what the chest gave.
    for (PropType type : kAllPropTypes) {
        SetHeld(type, 0);
    }
    ChestMgr::Instance().SetHasOpenTime(1);  // 3 props, price 10000
    // Enough for one chest at 10000: 12000 - 10000 leaves the 2000 checked below, and the opened
    // count goes from 1 to 2.
    CurrencyMgr::Instance().SetGold(12000);
    WindowMgr::Instance().OpenWindow<GoldItemWindow>();
    GoldItemWindow& window = *GoldItemWindow::Instance();
    EXPECT_TRUE(window.HasOpenOnce);
    EXPECT_TRUE(window.RewardObj->ActiveSelf());
    EXPECT_EQ(window.txtButton->GetText(), "OK");
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), 2000.0);
    EXPECT_EQ(ChestMgr::Instance().HasOpenTime(), 2);
    // How the three props are split among the types is left open; only their sum is fixed. The
    // loop below therefore compares each label with the stock instead of with a constant.
    EXPECT_EQ(Held(PropType::Freeze) + Held(PropType::Reorder) + Held(PropType::Prompt), 3);
    // Inside this test the local struct hides the fixture's function of the same name.
    struct Shown {
        platform::Text* text;
        PropType type;
    };
    for (Shown shown : {Shown{window.txtFreeze, PropType::Freeze}, Shown{window.txtTime, PropType::Reorder},
                        Shown{window.txtPrompt, PropType::Prompt}}) {
        SCOPED_TRACE(std::string(Name(shown.type)));
        EXPECT_EQ(shown.text->gameObject().ActiveSelf(), Held(shown.type) > 0);
        // A hidden label's text is not checked, because it has no meaning while the count is 0.
        if (Held(shown.type) > 0) {
            EXPECT_EQ(shown.text->GetText(), std::to_string(Held(shown.type)));
        }
    }

    Frames(30);
    TapControl(*window.btnGet);
    EXPECT_FALSE(IsOpen("GoldItemWindow"));
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), 2000.0) << "closing opens nothing";
}

TEST_F(GoldItemWindowTest, ACountOfZeroIsHidden) {
    GoldItemWindow& window = *GoldItemWindow::Instance();
    // The counts are passed in directly, without opening the window through WindowMgr. That makes
    // them exact, and it is why the visible labels are checked with ActiveSelf, which does not
    // depend on the window being shown.
    window.OpenChest(0, 2, 1);
    EXPECT_FALSE(Shown(window.txtFreeze));
    EXPECT_EQ(window.txtTime->GetText(), "2");
    EXPECT_TRUE(window.txtTime->gameObject().ActiveSelf());
    EXPECT_EQ(window.txtPrompt->GetText(), "1");
    // The second call turns every label around: after (0, 2, 1) the counts (4, 0, 0) must bring
    // the freeze label back and hide the two that were visible. A label's state may not stick from
    // one chest to the next.
    window.OpenChest(4, 0, 0);
    EXPECT_TRUE(window.txtFreeze->gameObject().ActiveSelf());
    EXPECT_FALSE(window.txtTime->gameObject().ActiveSelf());
    EXPECT_FALSE(window.txtPrompt->gameObject().ActiveSelf());
}

struct PreviewCase {
    double gold;
    float fill;
    const char* text;
};

// Prints the coin count in failure messages, where the struct's raw bytes would include a pointer
// value.
void PrintTo(const PreviewCase& c, std::ostream* out) {
    *out << c.gold << " coins";
}

class PreviewWindowTest : public levelwindows::LevelWindowFixture,
                          public ::testing::WithParamInterface<PreviewCase> {};

TEST_P(PreviewWindowTest, ShowsTheCoinsHeldAgainstThePrice) {
    // With no chest opened yet the price is 5000, the number after the slash in every case. Count
    // and coins are both set before the window opens, so it shows them from the start.
    ChestMgr::Instance().SetHasOpenTime(0);
    CurrencyMgr::Instance().SetGold(GetParam().gold);
    WindowMgr::Instance().OpenWindow<PreviewWindow>();
    PreviewWindow& window = *PreviewWindow::Instance();
    // The fill is coins divided by price, held at 1: 2500 / 5000 gives 0.5, while 7301 / 5000
    // would be 1.46 and shows as a full bar.
    EXPECT_FLOAT_EQ(window.slider->FillAmount(), GetParam().fill);
    EXPECT_EQ(window.text->GetText(), GetParam().text);
    Frames(30);
    TapControl(*window.btnClose);
    EXPECT_FALSE(IsOpen("PreviewWindow"));
}

INSTANTIATE_TEST_SUITE_P(Coins, PreviewWindowTest,
                         ::testing::Values(PreviewCase{0.0, 0.0f, "0/5000"},
                                           PreviewCase{2500.0, 0.5f, "2500/5000"},
                                           // The count is not capped at the price; the bar is full.
                                           PreviewCase{7301.0, 1.0f, "7301/5000"}));

}  // namespace
