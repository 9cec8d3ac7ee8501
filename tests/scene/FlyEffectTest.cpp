// Flying icons over the real interface: a burst whose callback runs once per arriving icon, the box coins
// that start where the box shows and are credited once on arrival at the top bar, and the add-time clock.
#include "scene/ShowFlyEffectMgr.hpp"

#include "economy/CurrencyMgr.hpp"
#include "frame/ObjectPool.hpp"
#include "frame/Send.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "puzzle/GameDataMgr.hpp"
#include "puzzle/GameMgr.hpp"
#include "puzzle/TimeCTR.hpp"
#include "scene/ShowFlyMgr.hpp"
#include "scene/UiFlyProxy.hpp"
#include "tables/RefDataMgr.hpp"
#include "ui/GameWindowModels.hpp"
#include "ui/LevelWindowComponents.hpp"
#include "ui/StartWindow.hpp"
#include "ui/WindowFixture.hpp"
#include "ui/main/MainCurrentProxy.hpp"
#include "ui/main/MainTimeProxy.hpp"
#include "ui/main/MainWindowComponents.hpp"
#include "ui/main/TopWindow.hpp"

#include <glm/geometric.hpp>

#include <vector>

namespace {

class FlyEffectTest : public windowtest::WindowFixture {
protected:
    windowtest::GameWindowModels models;

    FlyEffectTest() {
        // Whatever earlier tests left in the pool goes first; otherwise old icons would be counted
        // by IdleIcons.
        ObjectPool::Instance().Clear();
        ObjectPool::Instance().Init();
        // The board camera of the level scene: looking down at the x-z plane.
        platform::GameObject& eye = scene.CreateObject("Main Camera");
        eye.transform().SetPosition({0.0f, 20.0f, 0.0f});
        eye.transform().SetEulerAngles({-90.0f, 0.0f, 0.0f});
        auto& camera = eye.AddComponent<platform::Camera>();
        camera.projection = platform::CameraProjection::Orthographic;
        camera.orthographicSize = 3.1f;
        camera.isMain = true;
        Frames(1);
    }
    // Runs before the base class takes the scene down, so the pool lets go of its objects while
    // the scene still exists.
    ~FlyEffectTest() override { ObjectPool::Instance().Clear(); }

    // The search does not return icons that are back in the pool, so an empty result means that
    // every flight has ended.
    std::vector<UiFlyProxy*> ActiveIcons() {
        std::vector<UiFlyProxy*> icons;
        for (UiFlyProxy* icon : scene.FindObjectsOfType<UiFlyProxy>()) {
            icons.push_back(icon);
        }
        return icons;
    }
    size_t IdleIcons() {
        auto found = ObjectPool::Instance().poolDic.find("UIFly(Clone)");
        return found == ObjectPool::Instance().poolDic.end() ? 0u : found->second.size();
    }
    // The 40 frames let the window finish opening, so that the gold icon stands at its final place
    // when a flight aims at it.
    TopWindow& OpenTop() {
        WindowMgr::Instance().OpenWindow<TopWindow>();
        Frames(40);
        return *TopWindow::Instance();
    }
};

TEST_F(FlyEffectTest, ABurstOfSixIconsRunsTheCallbackSixTimesEachAsItsIconArrives) {
    platform::Transform& panel = *uiRoot->transform().Find("NormalPanel");
    const glm::vec3 start(540.0f, 900.0f, 0.0f);
    const glm::vec3 target(120.0f, 1800.0f, 0.0f);
    int arrivals = 0;
    // Counts calls and not icons: the loop stops at the first icon within half a pixel of the
    // target, so each call adds at most one even if several icons are there.
    int arrivedAtTarget = 0;
    ShowFlyEffectMgr::Instance().ShowFlyEffect(panel, start, target, 6, "Diamonds", 1.0f, 0.3f, [&] {
        ++arrivals;
        for (UiFlyProxy* icon : ActiveIcons()) {
            if (glm::distance(icon->transform().Position(), target) < 0.5f) {
                ++arrivedAtTarget;
                break;
            }
        }
    });
    ASSERT_EQ(ActiveIcons().size(), 6u);
    for (UiFlyProxy* icon : ActiveIcons()) {
        EXPECT_EQ(icon->transform().Parent(), &panel);
        EXPECT_EQ(icon->imgCoin->SpriteName(), "Atlas/UI/Diamonds");
    }

    Frames(20);
    EXPECT_EQ(arrivals, 0) << "still spreading";
    for (UiFlyProxy* icon : ActiveIcons()) {
        // The spread stays on its circle around the start point.
        EXPECT_LE(glm::distance(icon->transform().Position(), start), 0.75f * UiFlyProxy::UiUnit() + 0.5f);
    }
    Frames(240);
    EXPECT_EQ(arrivals, 6);
    EXPECT_EQ(arrivedAtTarget, 6) << "each call came with an icon at the target";
    EXPECT_TRUE(ActiveIcons().empty());
    // All six icons are in the pool again, none lost and none returned twice.
    EXPECT_EQ(IdleIcons(), 6u);
}

TEST_F(FlyEffectTest, ACollectDuringTheSpreadChangesNothing) {
    platform::Transform& panel = *uiRoot->transform().Find("NormalPanel");
    int arrivals = 0;
    ShowFlyEffectMgr::Instance().ShowFlyEffect(panel, {540.0f, 900.0f, 0.0f}, {540.0f, 1700.0f, 0.0f}, 1,
                                               "icn_coin", 1.0f, 0.5f, [&] { ++arrivals; });
    Frames(5);
    // The reference stays usable to the end of the test, because an icon that has landed is
    // returned to the pool and not destroyed.
    UiFlyProxy& icon = *ActiveIcons().at(0);
    // A pointer touching the icon normally collects it early. During the spread canCollect is
    // false, and the touch must neither set it nor cut the spread short.
    icon.PointerEnter(platform::PointerEventData{});
    EXPECT_FALSE(icon.canCollect);
    Frames(1);
    // Still spreading on its circle, not homing early.
    EXPECT_LE(glm::distance(icon.transform().Position(), icon.spawnPos), 0.75f * UiFlyProxy::UiUnit() + 0.5f);
    EXPECT_EQ(arrivals, 0);
    Frames(240);
    EXPECT_EQ(arrivals, 1);
    // The last number passed to the call, 0.5, is the scale on arrival; the 1.0 before it is the
    // scale at the start.
    EXPECT_FLOAT_EQ(icon.transform().LocalScale().x, 0.5f) << "it lands at its last scale";
}

TEST_F(FlyEffectTest, BoxCoinsStartWhereTheBoxShowsAndAreCreditedOnceOnArrivalAtTheGoldIcon) {
    TopWindow& top = OpenTop();
    platform::Transform& goldIcon = top.mainCurrentProxy->imgGold->transform();
    platform::GameObject& coinStart = scene.CreateObject("coins/Square");
    coinStart.transform().SetPosition({0.5f, 0.3f, 1.0f});
    // The flight starts where the main camera shows the box's coin, so the expected point is
    // worked out with the same camera.
    const glm::vec3 screen = platform::Camera::Main()->WorldToScreenPoint(coinStart.transform().Position());
    const double before = CurrencyMgr::Instance().Gold();

    ShowFlyMgr::Instance().CoinFly(coinStart.transform(), 120);

    ASSERT_EQ(ActiveIcons().size(), 1u);
    UiFlyProxy& icon = *ActiveIcons()[0];
    // Interface world space is screen pixels with y up.
    EXPECT_NEAR(icon.transform().Position().x, screen.x, 0.5f);
    // Screen y runs down from the top and interface y runs up, so the value is flipped against the
    // height of 1920: a screen y of 500 becomes 1420.
    EXPECT_NEAR(icon.transform().Position().y, 1920.0f - screen.y, 0.5f);
    // The icon hangs two levels above the gold icon and not beside it.
    EXPECT_EQ(icon.transform().Parent(), goldIcon.Parent()->Parent());
    EXPECT_EQ(icon.imgCoin->SpriteName(), "Atlas/UI/icn_coin");

    // After three frames the icon has moved closer to the gold icon but not reached it, so the
    // wallet must still be unchanged.
    Frames(3);
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), before) << "not before it arrives";
    EXPECT_LT(glm::distance(icon.transform().Position(), goldIcon.Position()),
              glm::distance(glm::vec3(screen.x, 1920.0f - screen.y, 0.0f), goldIcon.Position()))
        << "with radius 0 it homes in at once";
    Frames(240);
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), before + 120);
    EXPECT_TRUE(ActiveIcons().empty());
    // Further frames after the landing would bring out a second credit.
    Frames(30);
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), before + 120) << "credited once";
}

TEST_F(FlyEffectTest, ExpendTimeFliesTheClockFromTheStartButtonAndAddsTheTimeOnArrival) {
    TopWindow& top = OpenTop();
    WindowMgr::Instance().OpenWindow<StartWindow>();
    Frames(40);
    // The manager hands back the window by name as a general type. The cast gives null if it is
    // not open or is of another class, so it is checked before the button is read.
    auto* start = dynamic_cast<StartWindow*>(WindowMgr::Instance().FindWindow(StartWindow::WindowName));
    ASSERT_NE(start, nullptr);
    // The timer starts at 100 and one add-time use is available. Both are set before the message,
    // and the use is taken away only when the clock arrives.
    GameMgr::Instance().timeCTR->StartTimeCount(100);
    GameMgr::Instance().AddTimePropCanEffect = 1;
    ShowFlyMgr::Instance().Init();

    Send::SendMsg(SendType::ExpendTime);

    ASSERT_EQ(ActiveIcons().size(), 1u);
    EXPECT_EQ(ActiveIcons()[0]->imgCoin->SpriteName(), "Atlas/UI/chronometer");
    EXPECT_NEAR(
        glm::distance(ActiveIcons()[0]->transform().Position(), start->BtnStart->transform().Position()),
        0.0f, 0.5f);
    Frames(240);
    // 100 + 20: the arrival adds 20 seconds, and the timer has not counted any down during these
    // frames.
    EXPECT_EQ(GameMgr::Instance().timeCTR->Timer(), 120);
    // The single use is spent, from 1 to 0.
    EXPECT_EQ(GameMgr::Instance().AddTimePropCanEffect, 0);
    EXPECT_TRUE(ActiveIcons().empty());
    (void)top;
}

}  // namespace
