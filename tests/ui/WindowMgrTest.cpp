// The window framework's open, close, group, mask and catcher rules and its failure messages, through
// window templates on disk, the game's UI root and real frames.
#include "ui/WindowMgr.hpp"

#include "WindowFixture.hpp"
#include "platform/core/Log.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "ui/BaseWindowWrapper.hpp"
#include "ui/MaskItemView.hpp"
#include "ui/WindowInfo.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using platform::LogCapture;
using platform::LogLevel;

// How often each hook ran.
struct HookLog {
    int preOpen = 0;
    int open = 0;
    int preClose = 0;
    int close = 0;
    // Counted apart from the open hooks, so a test can tell that a second OpenWindow on an open
    // window did not subscribe to messages again.
    int initMsg = 0;
    int clearMsg = 0;
    // Counts requests to close, while close counts finished closes. With a close animation the two
    // lie many frames apart; without one they happen together.
    int closeWindow = 0;
};

// Self is the final window type and is passed on to the wrapper, which gives each window its own
// Instance(). HookLog is a plain, non-template base, so windows of unrelated types can be read
// through one HookLog pointer or reference.
template <typename Self>
class Probe : public BaseWindowWrapper<Self>, public HookLog {
public:
    void OnPreOpen() override { ++preOpen; }
    void OnOpen() override { ++open; }
    void OnPreClose() override { ++preClose; }
    // Unlike the hooks that only count, this one must still run the base's code, or the base's own
    // work at the end of a close would be cut off.
    void OnClose() override {
        ++close;
        BaseWindow::OnClose();
    }
    void InitMsg() override { ++initMsg; }
    void ClearMsg() override { ++clearMsg; }
    // Counts, then closes as the base does: the catcher and the group rule must come through here.
    void CloseWindow() override {
        ++closeWindow;
        BaseWindow::CloseWindow();
    }
};

// A window name usable as a template argument.
template <size_t N>
struct Name {
    // Left implicit so that a string literal can stand directly as a template argument. N is
    // deduced with the terminating null: "PlainWindow" has 11 letters and gives N = 12.
    constexpr Name(const char (&text)[N]) { std::copy_n(text, N, chars); }
    // Public because a class type used as a template argument may have only public members.
    char chars[N];
};

// Each different text makes a different type, with its own counters and its own Instance(). The
// same text written twice names the same type.
template <Name N>
class Named : public Probe<Named<N>> {
public:
    // The view points into the template argument object, which lives as long as the program, so it
    // never dangles. The - 1 drops the terminating null: 12 characters stored, 11 in the name.
    static constexpr std::string_view WindowName{N.chars, sizeof(N.chars) - 1};
};

using PlainWindow = Named<"PlainWindow">;
using GroupThreeA = Named<"GroupThreeA">;
using GroupThreeB = Named<"GroupThreeB">;
using GroupFive = Named<"GroupFive">;
using MaskedA = Named<"MaskedA">;
using MaskedB = Named<"MaskedB">;
using MaskedC = Named<"MaskedC">;
using CatcherWindow = Named<"CatcherWindow">;
using PositionWindow = Named<"PositionWindow">;
using ScaleWindow = Named<"ScaleWindow">;
using AlphaWindow = Named<"AlphaWindow">;
using ScaleAlphaWindow = Named<"ScaleAlphaWindow">;
using CustomWindow = Named<"CustomWindow">;

// Makes a window type openable by name. info is the inside of a JSON object, spliced in after the
// "type" field, so it takes neither braces nor a leading comma; "" leaves every WindowInfo field
// out.
template <typename T>
void Declare(std::string_view info) {
    // The name is passed twice on purpose, as the file name and as the component type. PlainWindow
    // gives ui/Win_PlainWindow.json whose root carries {"type": "PlainWindow"}, and the type
    // registered below has to match it.
    windowtest::WriteWindowTemplate(T::WindowName, info, T::WindowName);
    RegisterWindow<T>(platform::ComponentRegistry::Global());
}

class WindowMgrTest : public windowtest::WindowFixture {
protected:
    // GoogleTest calls this before the suite's first fixture is constructed, so the templates are
    // on disk and the types registered before a test opens anything.
    static void SetUpTestSuite() {
        // WindowAnimation inherits this function and is a suite of its own, so it runs more than
        // once per program. The registry is global and the files stay on disk, so the work must be
        // done a single time.
        static bool declared = false;
        if (declared) {
            return;
        }
        declared = true;
        testsupport::RegisterGameTypes();
        Declare<PlainWindow>("");
        Declare<GroupThreeA>(R"("group": 3)");
        Declare<GroupThreeB>(R"("group": 3)");
        Declare<GroupFive>(R"("group": 5)");
        // Three masked windows are needed by the pool test: two hold a mask at the same time, and
        // the third must get the one that was given back.
        Declare<MaskedA>(R"("windowType": "Modal", "mask": true)");
        Declare<MaskedB>(R"("windowType": "Modal", "mask": true)");
        Declare<MaskedC>(R"("windowType": "Modal", "mask": true)");
        Declare<CatcherWindow>(R"("closeOnEmpty": true)");
        // Ends in a comma so the animation types can be appended. The windows that scale or fade
        // carry these positions too, and their expected y of 0 shows that only the Position type
        // uses them.
        const char* anim = R"("animTime": 0.3, "defaultPos": [0, -2000, 0], "openPos": [0, 100, 0], )";
        Declare<PositionWindow>(std::string(anim) +
                                R"("openAnimType": "Position", "closeAnimType": "Position")");
        Declare<ScaleWindow>(std::string(anim) + R"("openAnimType": "Scale", "closeAnimType": "Scale")");
        Declare<AlphaWindow>(std::string(anim) + R"("openAnimType": "Alpha", "closeAnimType": "Alpha")");
        Declare<ScaleAlphaWindow>(std::string(anim) +
                                  R"("openAnimType": "ScaleAndAlpha", "closeAnimType": "ScaleAndAlpha")");
        Declare<CustomWindow>(R"("openAnimType": "Custom", "closeAnimType": "Custom")");
        // A window template whose root carries no window component.
        windowtest::WriteWindowTemplate("BareWindow", "", "");
    }

    // The manager is a singleton and outlives each test. The fixture's destructor clears it, so a
    // test starts without the windows of the one before.
    WindowMgr& mgr = WindowMgr::Instance();

    // Opens the window through the manager and hands back its single instance. The reference stays
    // usable after the window is closed, because closing hides a window and keeps it; tests rely
    // on this to read the counters afterwards.
    template <typename T>
    T& Open() {
        mgr.OpenWindow<T>();
        T* window = T::Instance();
        EXPECT_NE(window, nullptr);
        return *window;
    }
    bool IsOpen(std::string_view name) const {
        return std::find(mgr.openList.begin(), mgr.openList.end(), name) != mgr.openList.end();
    }
};

// The window has no animation, so the open and close hooks have all run by the time the manager's
// call returns, and no frame is needed between a call and its checks.
TEST_F(WindowMgrTest, OpeningAnOpenWindowDoesNothing) {
    PlainWindow& window = Open<PlainWindow>();
    EXPECT_TRUE(window.hasOpen);
    EXPECT_TRUE(window.gameObject().ActiveSelf());
    EXPECT_EQ(window.gameObject().Name(), "Win_PlainWindow");
    EXPECT_EQ(window.transform().Parent(), UIRootTwoD::Instance()->normalCanvas);
    EXPECT_EQ(window.open, 1) << "no animation: OnOpen at once";

    mgr.OpenWindow<PlainWindow>();
    EXPECT_EQ(window.preOpen, 1) << "contents are not refreshed";
    EXPECT_EQ(window.initMsg, 1);
    EXPECT_EQ(mgr.openList, std::vector<std::string>{"PlainWindow"});

    mgr.CloseWindow<PlainWindow>();
    EXPECT_FALSE(window.hasOpen);
    EXPECT_FALSE(window.gameObject().ActiveSelf());
    EXPECT_EQ(window.clearMsg, 1);
    EXPECT_EQ(window.preClose, 1);
    EXPECT_EQ(window.close, 1);
    EXPECT_TRUE(mgr.openList.empty());
    EXPECT_EQ(PlainWindow::Instance(), &window) << "closed windows are kept";
}

// PlainWindow names no group and stands for group zero. Opening GroupThreeB must close GroupThreeA
// alone, and through its virtual CloseWindow, so that a window overriding it keeps its say.
TEST_F(WindowMgrTest, OpeningAGroupWindowClosesOnlyTheOthersOfItsGroup) {
    PlainWindow& groupZero = Open<PlainWindow>();
    GroupThreeA& first = Open<GroupThreeA>();
    GroupFive& five = Open<GroupFive>();
    GroupThreeB& second = Open<GroupThreeB>();

    EXPECT_FALSE(first.hasOpen);
    EXPECT_EQ(first.closeWindow, 1) << "closed through its own CloseWindow";
    EXPECT_TRUE(second.hasOpen);
    EXPECT_EQ(second.closeWindow, 0) << "the window being opened is not open yet";
    EXPECT_TRUE(groupZero.hasOpen);
    EXPECT_TRUE(five.hasOpen);
    // The list keeps the order of opening: after three opens it is Plain, ThreeA, Five; the fourth
    // takes ThreeA out and adds ThreeB at the end.
    EXPECT_EQ(mgr.openList, (std::vector<std::string>{"PlainWindow", "GroupFive", "GroupThreeB"}));
}

TEST_F(WindowMgrTest, AStateChangeClosesEveryGroupFromZeroToSix) {
    PlainWindow& groupZero = Open<PlainWindow>();
    GroupThreeA& three = Open<GroupThreeA>();
    GroupFive& five = Open<GroupFive>();
    // Groups 1, 2, 4 and 6 have no open window here, so the loop also shows that closing an empty
    // group does nothing.
    for (int group = 0; group <= 6; ++group) {
        mgr.CloseGroupWindow(group);
    }
    EXPECT_TRUE(mgr.openList.empty());
    // The three windows share no type but their bases, so they are cast to HookLog to fit one
    // list. A count of exactly 1 shows that no window was closed again by a later group.
    for (const HookLog* hooks : {static_cast<const HookLog*>(&groupZero), static_cast<const HookLog*>(&three),
                                 static_cast<const HookLog*>(&five)}) {
        EXPECT_EQ(hooks->closeWindow, 1);
        EXPECT_EQ(hooks->close, 1);
    }
    EXPECT_FALSE(groupZero.gameObject().ActiveSelf());
}

// With both windows open, the modal canvas holds each mask one place before its own window, so the
// second mask also lies over the first window.
TEST_F(WindowMgrTest, MaskedWindowsEachBorrowAMaskThatGoesBackToThePool) {
    MaskedA& a = Open<MaskedA>();
    MaskedB& b = Open<MaskedB>();
    // Fatal checks, because the masks are dereferenced below.
    ASSERT_TRUE(a.mask && b.mask);
    ASSERT_NE(a.mask, b.mask);
    EXPECT_EQ(mgr.maskItemViewList.size(), 2u);
    for (BaseWindow* window : {static_cast<BaseWindow*>(&a), static_cast<BaseWindow*>(&b)}) {
        platform::GameObject* maskObject = window->mask->ItemGO;
        EXPECT_EQ(maskObject->Name(), "Mask");
        EXPECT_TRUE(maskObject->ActiveSelf());
        EXPECT_EQ(window->mask->State, UIMaskState::Use);
        EXPECT_EQ(maskObject->transform().Parent(), UIRootTwoD::Instance()->modalCanvas);
        EXPECT_EQ(maskObject->transform().GetSiblingIndex() + 1, window->transform().GetSiblingIndex())
            << "drawn directly behind its window";
    }

    // The mask's object is remembered here because closing empties a.mask, and the object is what
    // must turn up again under the third window.
    platform::GameObject* returned = a.mask->ItemGO;
    mgr.CloseWindow<MaskedA>();
    EXPECT_FALSE(a.mask);
    EXPECT_FALSE(returned->ActiveSelf());

    MaskedC& c = Open<MaskedC>();
    ASSERT_TRUE(c.mask);
    EXPECT_EQ(c.mask->ItemGO, returned) << "the free mask is reused";
    EXPECT_EQ(mgr.maskItemViewList.size(), 2u);
    // The reused mask has to move along to its new window, and doing so must not come between B
    // and B's mask.
    EXPECT_EQ(returned->transform().GetSiblingIndex() + 1, c.transform().GetSiblingIndex());
    EXPECT_EQ(b.mask->ItemGO->transform().GetSiblingIndex() + 1, b.transform().GetSiblingIndex());
}

TEST_F(WindowMgrTest, ATapAroundTheContentClosesThroughTheWindowsOwnCloseWindow) {
    CatcherWindow& window = Open<CatcherWindow>();
    ASSERT_NE(window.emptyClose, nullptr);
    EXPECT_EQ(window.emptyClose->Name(), "EmptyClose");
    EXPECT_EQ(window.emptyClose->transform().GetSiblingIndex(), 0) << "behind the content";

    // The tap on the content comes first: once the window is closed, a tap there could no longer
    // show that the card keeps it open.
    Tap(kCentre);
    EXPECT_TRUE(window.hasOpen) << "a tap on the content does not close";
    Tap(kCorner);
    EXPECT_EQ(window.closeWindow, 1);
    EXPECT_FALSE(window.hasOpen);
    EXPECT_FALSE(window.gameObject().ActiveSelf());

    // Reopened, the same catcher works again (it is made once).
    Open<CatcherWindow>();
    Tap(kCorner);
    EXPECT_EQ(window.closeWindow, 2);
    // After the reopening, the lookup by name and the stored pointer still lead to the same
    // object.
    EXPECT_EQ(window.transform().Find("EmptyClose"), &window.emptyClose->transform());
}

// Closing looks the window up by way of creating it, so afterwards FindWindow knows it although it
// was never shown. The counters only ever rise, so a sum of 0 means each one is 0.
TEST_F(WindowMgrTest, ClosingAWindowNeverOpenedCreatesItHiddenAndDoesNothingElse) {
    mgr.CloseWindow<PlainWindow>();
    BaseWindow* window = mgr.FindWindow("PlainWindow");
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->gameObject().ActiveSelf());
    EXPECT_EQ(window->transform().Parent(), UIRootTwoD::Instance()->normalCanvas);
    EXPECT_TRUE(mgr.openList.empty());
    const auto& hooks = static_cast<PlainWindow&>(*window);
    EXPECT_EQ(hooks.preOpen + hooks.preClose + hooks.close + hooks.clearMsg, 0);
}

TEST_F(WindowMgrTest, AMissingTemplateOrWindowComponentIsLoggedAndGivesNoWindow) {
    log.Clear();  // from here on
    mgr.OpenWindow("NoSuchWindow");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "无法获得窗口NoSuchWindow资源！"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "open window fail window is null NoSuchWindow"));
    // A name without a template leaves no entry behind, whereas a template without its window
    // component is remembered, as the single log line after two GetWindow calls shows below.
    EXPECT_EQ(mgr.allList.count("NoSuchWindow"), 0u);

    EXPECT_EQ(mgr.GetWindow("BareWindow"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "预制上没有挂对应的脚本:BareWindow"));
    EXPECT_EQ(mgr.GetWindow("BareWindow"), nullptr);
    EXPECT_EQ(log.Count("预制上没有挂对应的脚本:"), 1u) << "the absence is remembered";
    mgr.CloseWindow("BareWindow");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "open window fail window is null BareWindow"));
}

TEST_F(WindowMgrTest, CustomAnimationsAreNotImplementedAndActLikeNone) {
    log.Clear();  // from here on
    CustomWindow& window = Open<CustomWindow>();
    EXPECT_EQ(window.open, 1);
    mgr.CloseWindow<CustomWindow>();
    EXPECT_EQ(window.close, 1);
    EXPECT_FALSE(window.gameObject().ActiveSelf());
    // One message for the opening and one for the closing. No frame runs in between, so both hooks
    // are called at once, as for a window without animation.
    EXPECT_EQ(log.Count("未实现"), 2u);
}

// What a window shows: local position (y), scale and group alpha.
struct Pose {
    float y;
    float scale;
    float alpha;
};

// One animation type: the pose right after OpenWindow, the pose once open and the pose after
// closing. name is both the window to open and the suffix of the test's name.
struct AnimCase {
    const char* name;
    Pose openStart;
    Pose open;
    Pose closeEnd;
};

class WindowAnimation : public WindowMgrTest, public ::testing::WithParamInterface<AnimCase> {
protected:
    // Positions run into the thousands and get a wider tolerance than scale and alpha, which stay
    // between 0 and 1. The canvas group is read for each type, so a window that does not fade must
    // have one too, at alpha 1.
    static void ExpectPose(const BaseWindow& window, const Pose& pose) {
        EXPECT_NEAR(window.transform().LocalPosition().y, pose.y, 0.01f);
        EXPECT_NEAR(window.transform().LocalScale().x, pose.scale, 1e-4f);
        EXPECT_NEAR(window.canvasGroup->alpha, pose.alpha, 1e-4f);
    }
};

// 0.3 s animations at 1/60 s frames with the game paused (time scale 0): 17 frames are not enough, 19 are.
TEST_P(WindowAnimation, RunsOnRealTimeAndCallsOnOpenAndOnCloseAtItsEnd) {
    // With a time scale of 0, a tween running on game time would never advance, and the hooks
    // below would stay at 0.
    platform::Time::SetTimeScale(0.0f);
    const AnimCase& c = GetParam();
    mgr.OpenWindow(c.name);
    BaseWindow* window = mgr.FindWindow(c.name);
    ASSERT_NE(window, nullptr);
    // A cast across to a sibling base, which works because each window here is a Probe; for
    // another window it would throw.
    auto& hooks = dynamic_cast<HookLog&>(*window);
    // Checked before any frame has run: OpenWindow itself must put the window in its start pose,
    // or it would flash up in its final one.
    ExpectPose(*window, c.openStart);
    EXPECT_TRUE(window->tweener.IsActive());

    // 0.3 s is 18 frames exactly, where rounding of the summed frame times could tip either way.
    // So the checks stand on both sides of it: 17 frames are 0.283 s, and two more make 0.317 s.
    Frames(17);
    EXPECT_EQ(hooks.open, 0);
    Frames(2);
    EXPECT_EQ(hooks.open, 1);
    ExpectPose(*window, c.open);
    EXPECT_FALSE(window->tweener.IsActive());

    mgr.CloseWindow(c.name);
    EXPECT_FALSE(window->hasOpen) << "cleared at the start of closing";
    Frames(17);
    EXPECT_EQ(hooks.close, 0);
    EXPECT_TRUE(window->gameObject().ActiveSelf()) << "hidden only at the end of its animation";
    Frames(2);
    EXPECT_EQ(hooks.close, 1);
    EXPECT_FALSE(window->gameObject().ActiveSelf());
    ExpectPose(*window, c.closeEnd);
}

// The poses read y, scale, alpha. PositionWindow goes from defaultPos -2000 to openPos 100 and
// back. The last argument names the tests, and GoogleTest accepts only unique names of letters,
// digits and underscores there.
INSTANTIATE_TEST_SUITE_P(
    Types, WindowAnimation,
    ::testing::Values(AnimCase{"PositionWindow", {-2000, 1, 1}, {100, 1, 1}, {-2000, 1, 1}},
                      AnimCase{"ScaleWindow", {0, 0, 1}, {0, 1, 1}, {0, 0, 1}},
                      AnimCase{"AlphaWindow", {0, 1, 0}, {0, 1, 1}, {0, 1, 0}},
                      AnimCase{"ScaleAlphaWindow", {0, 0, 0}, {0, 1, 1}, {0, 0, 0}}),
    [](const auto& param) { return std::string(param.param.name); });

// 20 frames (0.333 s) finish the opening, and 5 frames take the closing to 0.083 s of its 0.3 s.
// The 40 frames after the reopening are 0.667 s, enough for the new opening and for the old
// closing too, had it not been stopped.
TEST_F(WindowMgrTest, ReopeningDuringTheCloseAnimationStopsItAndOpensAgain) {
    AlphaWindow& window = Open<AlphaWindow>();
    Frames(20);
    mgr.CloseWindow<AlphaWindow>();
    Frames(5);
    mgr.OpenWindow<AlphaWindow>();
    EXPECT_TRUE(window.hasOpen);
    Frames(40);
    EXPECT_EQ(window.close, 0) << "the close animation never finished";
    EXPECT_EQ(window.open, 2);
    EXPECT_TRUE(window.gameObject().ActiveSelf());
    EXPECT_NEAR(window.canvasGroup->alpha, 1.0f, 1e-4f);
    EXPECT_EQ(mgr.openList, std::vector<std::string>{"AlphaWindow"});
}

}  // namespace
